#include "platform/core/object_pool.h"

#include <new>

namespace tg::object_pool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kBlockBytes = 32 * 1024;
constexpr size_t kClasses = kLargestPooled / kGrain + 1;

struct FreePlace {
    FreePlace* next;
};

// One size: its freed places, and the rest of its current block.
struct SizeClass {
    FreePlace* freed = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

// Plain data, set up before any constructor runs and never torn down: objects freed while the program
// ends still find it. Blocks are kept for the life of the process.
SizeClass g_classes[kClasses];
size_t g_live = 0;

size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

void* Allocate(size_t bytes) {
    if (!kPooled || bytes > kLargestPooled) return ::operator new(bytes);
    const size_t c = ClassOf(bytes == 0 ? 1 : bytes);
    SizeClass& sc = g_classes[c];
    ++g_live;
    if (FreePlace* f = sc.freed) {
        sc.freed = f->next;
        return f;
    }
    const size_t size = c * kGrain;
    if (static_cast<size_t>(sc.end - sc.next) < size) {
        sc.next = static_cast<char*>(::operator new(kBlockBytes, std::align_val_t{64}));
        sc.end = sc.next + kBlockBytes;
    }
    void* p = sc.next;
    sc.next += size;
    return p;
}

void Free(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (!kPooled || bytes > kLargestPooled) {
        ::operator delete(p);
        return;
    }
    SizeClass& sc = g_classes[ClassOf(bytes == 0 ? 1 : bytes)];
    auto* f = static_cast<FreePlace*>(p);
    f->next = sc.freed;
    sc.freed = f;
    --g_live;
}

size_t LiveCount() { return g_live; }
bool Pooled() { return kPooled; }

}  // namespace tg::object_pool
