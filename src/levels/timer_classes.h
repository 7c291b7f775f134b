#pragma once
// The ten level controllers, one class each. Each inherits its own block of class-wide fields
// (shared_state.h), so `TimerClass4::myTimer` is the one clock every other component reads, and plays its
// row of the level table (level_table.cpp) on the shared machine (level_controller.h).
#include "levels/level_controller.h"
#include "shared/shared_state.h"

namespace game {

#define TG_LEVEL_CONTROLLER(Name)                                                         \
    class Name : public LevelController, public Name##Shared {                            \
    public:                                                                               \
        Name() : LevelController(k##Name##Rules, SharedFieldsOf<Name##Shared>()) {}      \
    };

TG_LEVEL_CONTROLLER(TimerClass)
TG_LEVEL_CONTROLLER(TimerClass1)
TG_LEVEL_CONTROLLER(TimerClass2)
TG_LEVEL_CONTROLLER(TimerClass3)
TG_LEVEL_CONTROLLER(TimerClass4)
TG_LEVEL_CONTROLLER(TimerClass5)
TG_LEVEL_CONTROLLER(TimerClass6)
TG_LEVEL_CONTROLLER(TimerClass7)
TG_LEVEL_CONTROLLER(TimerClass8)
TG_LEVEL_CONTROLLER(TimerClass9)

#undef TG_LEVEL_CONTROLLER

// Clears the mission-complete and level-failed flags of all ten controllers, so a panel hider of the next
// scene never reads the end of an earlier attempt. Called before every scene load a level screen asks for.
void ClearLevelEndFlags();

}  // namespace game
