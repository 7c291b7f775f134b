/*
 * Gives each object a slot in the handle table and takes it back on release, chaining freed slots
 * through nextFree so the last one released is the first reused.
 */
#include "platform/core/object.h"

namespace tg {
namespace {
uint32_t g_freeHead = 0;  // 0 = none; slot 0 is never handed out so a zeroed handle is null
size_t g_live = 0;
}  // namespace

std::vector<HandleSlot>& HandleTable::Slots() {
    static std::vector<HandleSlot> slots(1);
    return slots;
}

uint32_t HandleTable::Acquire(Object* obj, uint32_t& generation) {
    auto& slots = Slots();
    uint32_t index;
    if (g_freeHead != 0) {
        index = g_freeHead;
        g_freeHead = slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].ptr = obj;
    generation = slots[index].generation;
    ++g_live;
    return index;
}

void HandleTable::Release(uint32_t index) {
    auto& slots = Slots();
    HandleSlot& s = slots[index];
    s.ptr = nullptr;
    // The new generation stops old handles resolving even once the slot is reused; on wrap it
    // skips 0, which a default Ref carries.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = g_freeHead;
    g_freeHead = index;
    --g_live;
    ++releases_;
}

size_t HandleTable::LiveCount() { return g_live; }

}  // namespace tg
