/*
 * Registers the level controllers under their class names and resets the end-of-level flags, which
 * are static and so outlive a scene load.
 */
#include "levels/timer_classes.h"

#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(TimerClass, "TimerClass");
TG_REGISTER_COMPONENT(TimerClass1, "TimerClass1");
TG_REGISTER_COMPONENT(TimerClass2, "TimerClass2");
TG_REGISTER_COMPONENT(TimerClass3, "TimerClass3");
TG_REGISTER_COMPONENT(TimerClass4, "TimerClass4");
TG_REGISTER_COMPONENT(TimerClass5, "TimerClass5");
TG_REGISTER_COMPONENT(TimerClass6, "TimerClass6");
TG_REGISTER_COMPONENT(TimerClass7, "TimerClass7");
TG_REGISTER_COMPONENT(TimerClass8, "TimerClass8");
TG_REGISTER_COMPONENT(TimerClass9, "TimerClass9");

namespace {
template <class... S> void ClearEnds() { ((S::MissionComplete_bool = false, S::GameOver_bool = false), ...); }
}  // namespace

// A new controller's shared block must join this list, or its flags survive the load. levelRestart
// is left alone on purpose: Score::Reload sets it just before calling this.
void ClearLevelEndFlags() {
    ClearEnds<TimerClassShared, TimerClass1Shared, TimerClass2Shared, TimerClass3Shared, TimerClass4Shared,
              TimerClass5Shared, TimerClass6Shared, TimerClass7Shared, TimerClass8Shared, TimerClass9Shared>();
}

}  // namespace game
