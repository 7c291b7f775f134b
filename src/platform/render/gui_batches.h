#pragma once
// Fewer GUI draws: a piece of GUI geometry (its vertices, one texture, blended or not) joins the last batch
// with the same texture and blending unless something in a batch after that one overlaps it, in which case
// it must be drawn after that and starts or joins the last batch. Pieces that do not overlap can be drawn in
// any order with the same result, so the picture stays as drawn one by one; a software renderer pays for
// every draw and every program or texture change. Render-module internal; CPU only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tg {

struct GuiBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Boxes that only touch share no pixel: a pixel centre on an edge belongs to one side.
    bool Overlaps(const GuiBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct GuiBatch {
    uint32_t texture = 0;  // 0: plain colour
    bool blend = true;
    std::vector<float> vertices;  // 8 floats each: x, y, u, v, r, g, b, a
    std::vector<GuiBox> boxes;    // one per piece
    GuiBox bounds;
};

inline constexpr int kGuiVertexFloats = 8;

class GuiBatcher {
public:
    void Clear() { used_ = 0; }
    // Adds a piece's vertices (`floats` of them, 8 per vertex; triangles).
    void Add(uint32_t texture, bool blend, const float* vertices, size_t floats);
    size_t size() const { return used_; }
    const GuiBatch& operator[](size_t i) const { return batches_[i]; }

private:
    std::vector<GuiBatch> batches_;  // the first used_ are this pass's; the rest keep their memory
    size_t used_ = 0;
};

}  // namespace tg
