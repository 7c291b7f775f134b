#include "platform/render/laid_shadows.h"

#include <cstring>

namespace tg {

void LaidShadows::Begin(uint64_t groundStamp) {
    if (groundStamp == stamp_) return;
    stamp_ = groundStamp;
    for (Kept& k : kept_) k.made = false;
}

// Bit for bit: a foot a micrometre off is laid where it is now.
bool LaidShadows::Same(const StillDisc& a, const StillDisc& b) {
    return std::memcmp(&a.foot, &b.foot, sizeof a.foot) == 0 && std::memcmp(&a.radius, &b.radius, sizeof a.radius) == 0 &&
           std::memcmp(&a.opacity, &b.opacity, sizeof a.opacity) == 0;
}

}  // namespace tg
