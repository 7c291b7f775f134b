/*
 * Sorts GUI pieces into few draws: Add boxes a piece, walks back from the newest batch until one
 * matches or blocks it, then appends to the match or opens a batch at the end.
 */
#include "platform/render/gui_batches.h"

#include <algorithm>

namespace tg {

namespace {
GuiBox BoxOf(const float* v, size_t floats) {
    GuiBox b{v[0], v[1], v[0], v[1]};
    for (size_t i = 0; i + 1 < floats; i += kGuiVertexFloats) {
        b.x0 = std::min(b.x0, v[i]), b.x1 = std::max(b.x1, v[i]);
        b.y0 = std::min(b.y0, v[i + 1]), b.y1 = std::max(b.y1, v[i + 1]);
    }
    return b;
}

bool Blocks(const GuiBatch& batch, const GuiBox& box) {
    // The bounds enclose every box of the batch, so a miss here spares the walk through them.
    if (!batch.bounds.Overlaps(box)) return false;
    for (const GuiBox& b : batch.boxes)
        if (b.Overlaps(box)) return true;
    return false;
}
}  // namespace

void GuiBatcher::Add(uint32_t texture, bool blend, const float* vertices, size_t floats) {
    if (floats == 0) return;
    const GuiBox box = BoxOf(vertices, floats);
    // The earliest batch it may join: the last of its kind with nothing overlapping it after that.
    size_t into = used_;
    for (size_t i = used_; i-- > 0;) {
        const GuiBatch& b = batches_[i];
        // Tested before overlap: vertices joining a batch draw after those already in it, so
        // overlapping pieces of one kind keep their order.
        if (b.texture == texture && b.blend == blend) {
            into = i;
            break;
        }
        if (Blocks(b, box)) break;
    }
    if (into == used_) {
        // Slots past used_ outlive Clear, and their vectors keep their capacity.
        if (batches_.size() == used_) batches_.emplace_back();
        GuiBatch& b = batches_[used_++];
        b.texture = texture, b.blend = blend, b.bounds = box;
        b.vertices.clear();
        b.boxes.clear();
    }
    GuiBatch& b = batches_[into];
    b.vertices.insert(b.vertices.end(), vertices, vertices + floats);
    b.boxes.push_back(box);
    b.bounds = {std::min(b.bounds.x0, box.x0), std::min(b.bounds.y0, box.y0), std::max(b.bounds.x1, box.x1),
                std::max(b.bounds.y1, box.y1)};
}

}  // namespace tg
