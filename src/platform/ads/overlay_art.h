#pragma once
// The overlay's own small pictures, drawn in code: the close button (a blaze-orange disc with a white
// cross) and a soft-cornered panel (a white disc, 9-sliced into rounded rectangles and tinted).
#include <memory>

namespace tg {

struct Texture;

std::shared_ptr<Texture> MakeCloseIcon(int size);
// Corners of radius size / 2: use a 9-slice border of size / 2 on every side.
std::shared_ptr<Texture> MakeRoundedPanel(int size);

}  // namespace tg
