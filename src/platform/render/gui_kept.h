#pragma once
// The GUI's geometry kept between frames. Each quad of the list becomes pieces (its trimmed parts, plain
// bands or sampled quads: vertices with one texture and blending); a quad exactly like the one at its place
// in the last pass from the same list (compared in full, bit for bit, with the same scale and the same
// upload of its picture; never by a hash) takes that quad's pieces again instead of being trimmed and banded
// anew. A pass like the last in every quad draws the batched vertices of the last as they are, without
// batching or uploading them again: a menu whose GUI stands still costs the renderer a comparison, a play
// screen whose radar marks move a few quads' work. Render-module internal; CPU only.
#include <cstdint>
#include <vector>

#include "platform/render/gui_draw_list.h"

namespace tg {

// A piece of GUI geometry: `floats` floats of vertices (8 each: x, y, u, v, r, g, b, a) from `first`.
struct GuiPiece {
    uint32_t texture = 0;  // 0: plain colour
    bool blend = true;
    size_t first = 0, floats = 0;
};

// One draw of the batched vertices: `count` vertices from `first`.
struct KeptGuiDraw {
    uint32_t texture = 0;
    bool blend = true;
    int first = 0, count = 0;
};

class KeptGuiGeometry {
public:
    // True when `quads` drawn at `scale`, their pictures at `stamps` (one per quad: which upload of its
    // picture's pixels the GPU holds, 0 for none), are exactly the pass the pieces were last made for.
    bool Matches(const std::vector<GuiQuad>& quads, float scale, const std::vector<uint64_t>& stamps) const;
    // Makes this pass's pieces: a quad like the kept one at its place takes that one's pieces, any other is
    // handed to `make(quad, floats, pieces)`, which appends its vertices and pieces. Returns how many quads
    // were made anew.
    template <class Make>
    size_t Build(const std::vector<GuiQuad>& quads, float scale, const std::vector<uint64_t>& stamps, Make&& make);
    void Forget() { kept_ = false; }

    // This pass's pieces, in the quads' order.
    const std::vector<float>& floats() const { return floats_; }
    const std::vector<GuiPiece>& pieces() const { return pieces_; }

    // The pieces batched (the renderer's to fill): drawn again as they are for a pass that Matches.
    std::vector<float> vertices;
    std::vector<KeptGuiDraw> draws;

private:
    bool Same(size_t i, const GuiQuad& quad, float scale, uint64_t stamp) const;
    void Reuse(size_t i);  // the kept quad i's pieces into the new pass
    void Finish(const std::vector<GuiQuad>& quads, float scale, const std::vector<uint64_t>& stamps);

    bool kept_ = false;
    float scale_ = 0;
    std::vector<GuiQuad> quads_;
    std::vector<uint64_t> stamps_;
    std::vector<float> floats_;
    std::vector<GuiPiece> pieces_;
    std::vector<size_t> quadPieces_;  // quad i's pieces: [quadPieces_[i], quadPieces_[i + 1])
    // The pass being made; swapped with the kept one when it is done (both keep their memory).
    std::vector<float> newFloats_;
    std::vector<GuiPiece> newPieces_;
    std::vector<size_t> newQuadPieces_;
};

template <class Make>
size_t KeptGuiGeometry::Build(const std::vector<GuiQuad>& quads, float scale, const std::vector<uint64_t>& stamps,
                              Make&& make) {
    newFloats_.clear();
    newPieces_.clear();
    newQuadPieces_.clear();
    size_t made = 0;
    for (size_t i = 0; i < quads.size(); ++i) {
        newQuadPieces_.push_back(newPieces_.size());
        if (Same(i, quads[i], scale, stamps[i])) {
            Reuse(i);
        } else {
            make(quads[i], newFloats_, newPieces_);
            ++made;
        }
    }
    newQuadPieces_.push_back(newPieces_.size());
    Finish(quads, scale, stamps);
    return made;
}

}  // namespace tg
