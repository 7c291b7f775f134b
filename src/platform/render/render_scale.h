#pragma once
// Render scale: the 3D view drawn into a smaller offscreen picture and stretched to the window, so weak
// devices (and software renderers, which pay per pixel) keep their frame rate; the GUI stays sharp at the
// window's own size. The player's choice lives in the store as "RenderScale", a decimal text such as
// "0.75"; the command line's --render-scale wins over it.
#include <optional>
#include <string_view>

namespace tg {

class Store;

inline constexpr const char* kRenderScaleKey = "RenderScale";
inline constexpr float kMinRenderScale = 0.5f, kMaxRenderScale = 1.0f;

// Into [kMinRenderScale, kMaxRenderScale]; not a finite number: 1.
float ClampRenderScale(float scale);
// A finite decimal number (clamped), or nothing for text that is not one.
std::optional<float> ParseRenderScale(std::string_view text);
// The command line's scale when given (above 0), else the stored one when it reads as a number, else 1.
// A stored whole number (an int value) counts too.
float ChosenRenderScale(float commandLine, const Store* store);

struct PixelSize {
    int width = 1, height = 1;
};
// The offscreen picture for a drawable of `width` x `height` at `scale`: each side rounded, at least 1.
PixelSize ScaledSize(int width, int height, float scale);

}  // namespace tg
