#pragma once
// The blob shadows of things that may move (BlobShadow components), each laid on the ground (blob_shadow_quad.h)
// once and kept while it stays as it was: shadow i of a frame takes the triangles kept for shadow i of the
// last frames when its foot, radius and opacity are bit for bit the same and the ground has the same stamp
// (still_shadows.h), and is laid again otherwise. Most of them belong to things standing still (rocks,
// targets, a resting animal), which no longer query the ground for every corner every frame, once per
// camera. Render-module internal; CPU only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/blob_shadow_quad.h"
#include "platform/render/still_shadows.h"

namespace tg {

class LaidShadows {
public:
    // A frame's shadows are laid on the ground of `groundStamp`; another stamp forgets every kept one.
    void Begin(uint64_t groundStamp);
    // Shadow `index`'s triangles (as AppendBlobShadow lays them) for `disc`, laid on `ground` only when the
    // kept ones are of another disc. `ground` is asked for only then.
    template <class Ground>
    const std::vector<MeshVertex>& Lay(size_t index, const StillDisc& disc, Ground&& ground);
    // Shadows laid since the renderer was made (for tests).
    size_t laid() const { return laid_; }

private:
    struct Kept {
        bool made = false;
        StillDisc disc;
        std::vector<MeshVertex> vertices;
    };
    static bool Same(const StillDisc& a, const StillDisc& b);
    std::vector<Kept> kept_;
    uint64_t stamp_ = 0;
    size_t laid_ = 0;
};

template <class Ground>
const std::vector<MeshVertex>& LaidShadows::Lay(size_t index, const StillDisc& disc, Ground&& ground) {
    if (index >= kept_.size()) kept_.resize(index + 1);
    Kept& k = kept_[index];
    if (k.made && Same(k.disc, disc)) return k.vertices;
    k.vertices.clear();
    AppendBlobShadow(k.vertices, disc.foot, disc.radius, disc.opacity, ground());
    k.disc = disc;
    k.made = true;
    ++laid_;
    return k.vertices;
}

}  // namespace tg
