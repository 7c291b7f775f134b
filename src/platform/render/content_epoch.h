#pragma once
// One counter for the CPU data of meshes and textures: it moves whenever one is made, copied or assigned,
// or marked changed (`dirty = true`). What keeps a picture of a still scene compares it, so a changed
// vertex or pixel is never missed (render_system.h). A mesh or texture is made on the loading thread
// while the renderer's own are made on the window's: atomic.
#include <atomic>
#include <cstdint>

namespace tg {

namespace detail {
inline std::atomic<uint64_t> gRenderContentEpoch{1};
}

inline uint64_t RenderContentEpoch() { return detail::gRenderContentEpoch.load(std::memory_order_relaxed); }
inline void BumpRenderContent() { detail::gRenderContentEpoch.fetch_add(1, std::memory_order_relaxed); }

// A "CPU data changed since the upload" flag that reads and writes like a bool; setting it, making or
// copying the thing that holds it, moves RenderContentEpoch. Clearing it (after an upload) does not.
class ChangedFlag {
public:
    ChangedFlag(bool on = true) : on_(on) { BumpRenderContent(); }
    ChangedFlag(const ChangedFlag& o) : on_(o.on_) { BumpRenderContent(); }
    ChangedFlag& operator=(const ChangedFlag& o) {
        on_ = o.on_;
        BumpRenderContent();
        return *this;
    }
    ChangedFlag& operator=(bool on) {
        on_ = on;
        if (on) BumpRenderContent();
        return *this;
    }
    operator bool() const { return on_; }

private:
    bool on_;
};

}  // namespace tg
