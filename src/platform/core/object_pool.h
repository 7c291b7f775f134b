#pragma once
// Where scene objects and components live in memory. Every frame walks every animal's objects once per
// phase; from the general heap they lie scattered between strings and vector buffers, and with 1,000 animals
// each walk reads lines (and pages) that hold one small object among cold data. Objects of one size are
// instead handed out side by side from blocks of their own, in the order they are made, so one animal's
// transforms, and every animal's players or colliders, sit together. Freed places are reused by the next
// object of that size. One thread, as the handle table (object.h). Builds with the address sanitizer use
// the general heap, so its checks still see every object.
#include <cstddef>

namespace tg::object_pool {

// Sizes up to this many bytes are pooled; larger objects come from the general heap.
inline constexpr size_t kLargestPooled = 1024;
// Every place is a multiple of this (and aligned to it).
inline constexpr size_t kGrain = 16;

void* Allocate(size_t bytes);
// `bytes` as given to Allocate.
void Free(void* p, size_t bytes) noexcept;

// Places handed out and not freed, of all sizes (for tests).
size_t LiveCount();
// False in builds with the address sanitizer (everything from the general heap).
bool Pooled();

}  // namespace tg::object_pool
