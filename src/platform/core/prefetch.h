#pragma once
// Asks the memory system for a cache line ahead of its use. The per-frame walks over every animal's
// components, players and colliders follow pointers to objects scattered over the heap; at 1,000 animals
// those objects are no longer in the cache between two walks, and a walk that waits for each one in turn
// stalls on every step. Asking a few items ahead lets the waits overlap. Never reads the memory: any address
// (even a null or stale one) is safe.
#include <cstddef>

namespace tg {

inline void Prefetch(const void* p) { __builtin_prefetch(p, 0, 3); }
inline void PrefetchForWrite(const void* p) { __builtin_prefetch(p, 1, 3); }

// Every cache line of a block (an object or a small array) the walk will read whole.
inline void PrefetchBlock(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64) Prefetch(c + at);
}

// How many items ahead the walks ask: far enough for a miss to arrive, near enough to stay in the cache.
inline constexpr size_t kPrefetchAhead = 8;

}  // namespace tg
