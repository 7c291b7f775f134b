#pragma once
// Test helper: an axis-aligned GUI quad over the whole of a texture, as GUI.DrawTexture makes one.
#include "platform/render/gui_draw_list.h"

namespace tg::testing {

inline GuiQuad Quad(const Texture& t, float x, float y, float w, float h) {
    GuiQuad q;
    q.texture = &t;
    q.corners[0] = {x, y}, q.corners[1] = {x + w, y}, q.corners[2] = {x + w, y + h}, q.corners[3] = {x, y + h};
    q.uv[0] = {0, 0}, q.uv[1] = {1, 0}, q.uv[2] = {1, 1}, q.uv[3] = {0, 1};
    return q;
}

}  // namespace tg::testing
