#pragma once
// Base of everything a handle can point at (scene objects and components).
// Each live Object owns one slot in a process-wide handle table; the slot's generation changes when the
// object is removed, so every handle to it tests false from then on (the engine runs on one thread).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/object_pool.h"

namespace tg {

class Object;

struct HandleSlot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

class HandleTable {
public:
    static uint32_t Acquire(Object* obj, uint32_t& generation);
    static void Release(uint32_t index);
    static Object* Resolve(uint32_t index, uint32_t generation) {
        auto& slots = Slots();
        return index < slots.size() && slots[index].generation == generation ? slots[index].ptr : nullptr;
    }
    static size_t LiveCount();
    // Counts every removal ever: while it stands, every handle resolves as it did when last read.
    static uint64_t Releases() { return releases_; }

private:
    static std::vector<HandleSlot>& Slots();
    static inline uint64_t releases_ = 0;
};

class Object {
public:
    Object() { handleIndex_ = HandleTable::Acquire(this, handleGeneration_); }
    virtual ~Object() { HandleTable::Release(handleIndex_); }
    // Objects made with `new` live side by side with others of their size (object_pool.h). Deleted through
    // the virtual destructor, the size given back is the object's own.
    static void* operator new(size_t bytes) { return object_pool::Allocate(bytes); }
    static void operator delete(void* p, size_t bytes) noexcept { object_pool::Free(p, bytes); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

private:
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
};

// Thrown when game code reaches through a handle whose target was removed (or never set). The engine
// catches it around every entry-point call, logs it and carries on, so one bad reference never takes the
// game down.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tg
