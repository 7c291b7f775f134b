#pragma once
// Object layers as ray-cast masks: bit n stands for layer n (0-31).
namespace tg {

inline constexpr int kIgnoreRaycastLayer = 2;
// What a query sees unless told otherwise: every layer but "ignore ray cast".
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

inline constexpr bool LayerInMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

}  // namespace tg
