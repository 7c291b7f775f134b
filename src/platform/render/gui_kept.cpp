/*
 * Keeps the pieces of one GUI pass and decides which of them the next can take over. Build asks
 * Same about each quad, copies a match through Reuse, and ends with Finish, which makes the new
 * pass the kept one.
 */
#include "platform/render/gui_kept.h"

#include <cstring>

namespace tg {

namespace {
// Bit for bit: a corner moved by a millionth of a pixel gives other vertices.
bool SameQuad(const GuiQuad& a, const GuiQuad& b) {
    return a.texture == b.texture && a.depth == b.depth && a.alphaBlend == b.alphaBlend &&
           std::memcmp(a.corners, b.corners, sizeof a.corners) == 0 && std::memcmp(a.uv, b.uv, sizeof a.uv) == 0 &&
           std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
}

bool SameScale(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

bool KeptGuiGeometry::Matches(const std::vector<GuiQuad>& quads, float scale, const std::vector<uint64_t>& stamps) const {
    // Lengths first: a list that only lost its last quads is another pass.
    if (!kept_ || quads.size() != quads_.size()) return false;
    for (size_t i = 0; i < quads.size(); ++i)
        if (!Same(i, quads[i], scale, stamps[i])) return false;
    return true;
}

bool KeptGuiGeometry::Same(size_t i, const GuiQuad& quad, float scale, uint64_t stamp) const {
    return kept_ && i < quads_.size() && SameScale(scale, scale_) && stamp == stamps_[i] && SameQuad(quad, quads_[i]);
}

void KeptGuiGeometry::Reuse(size_t i) {
    for (size_t p = quadPieces_[i]; p < quadPieces_[i + 1]; ++p) {
        GuiPiece piece = pieces_[p];
        const float* from = floats_.data() + piece.first;
        // Pieces before this one may have changed length, so its start is set anew: kept at 96, it
        // may land at 48.
        piece.first = newFloats_.size();
        newFloats_.insert(newFloats_.end(), from, from + piece.floats);
        newPieces_.push_back(piece);
    }
}

void KeptGuiGeometry::Finish(const std::vector<GuiQuad>& quads, float scale, const std::vector<uint64_t>& stamps) {
    kept_ = true;
    scale_ = scale;
    quads_ = quads;  // assigned into the kept capacity: no allocation once the list has been this long
    stamps_ = stamps;
    // Swapped only now, since Same and Reuse read the kept pass throughout Build; the next Build
    // clears what is swapped out.
    floats_.swap(newFloats_);
    pieces_.swap(newPieces_);
    quadPieces_.swap(newQuadPieces_);
}

}  // namespace tg
