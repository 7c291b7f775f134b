/*
 * Switches the level's ambient sound objects by a running cycle time and turns the hurry-up sound
 * on from the level clock. Start sets the opening state and looks up the level controller once,
 * keeping a pointer to its clock and its threshold. Update then advances the time, applies the
 * window it falls in and compares the clock, so the table is not searched again while the level
 * runs.
 */
#include "play/sounds.h"

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(Sounds, "Sounds");

namespace {

struct HurryUpRow {
    std::string_view controller;
    // Points at the shared clock instead of copying it, so each later read sees the current time.
    const float* clock;
    float atOrBelow;
};

// Seconds left on the clock at which each controller's level turns urgent.
const HurryUpRow kHurryUp[] = {
    {"TimerClass3", &TimerClass3Shared::myTimer, 25.0f}, {"TimerClass4", &TimerClass4Shared::myTimer, 30.0f},
    {"TimerClass5", &TimerClass5Shared::myTimer, 35.0f}, {"TimerClass6", &TimerClass6Shared::myTimer, 40.0f},
    {"TimerClass7", &TimerClass7Shared::myTimer, 45.0f}, {"TimerClass8", &TimerClass8Shared::myTimer, 45.0f},
};

// Matches the exact type name; the pointer stays valid because the table is static, and null means
// the type has no threshold.
const HurryUpRow* RowOf(std::string_view type) {
    for (const auto& row : kHurryUp)
        if (row.controller == type) return &row;
    return nullptr;
}

void SetActive(const tg::Ref<tg::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

void Sounds::fields(tg::Fields& f) {
    f("soundTime", soundTime);
    f("sound", sound);
    f("sound1", sound1);
    f("sound2", sound2);
    f("sound3", sound3);
    f("soundMenu", soundMenu);
}

float Sounds::HurryUpThreshold(std::string_view controllerType) {
    const HurryUpRow* row = RowOf(controllerType);
    return row ? row->atOrBelow : -1.0f;
}

void Sounds::Start() {
    soundTime = 0.0f;
    SetActive(sound, true);
    SetActive(sound1, false);
    SetActive(sound2, false);
    SetActive(sound3, false);
    SetActive(soundMenu, false);
    // Controllers are placed in the level scene, so one look at load time finds the one that runs here.
    for (tg::GameObject* obj : engine().AllObjects()) {
        for (tg::Behaviour* b : obj->GetComponents<tg::Behaviour>()) {
            const HurryUpRow* row = RowOf(b->typeName());
            if (!row) continue;
            controller_ = tg::Ref<tg::Behaviour>(b);
            controllerClock_ = row->clock;
            threshold_ = row->atOrBelow;
            // The first match ends both loops, so any further controller is ignored.
            return;
        }
    }
}

void Sounds::Update() {
    soundTime += Time().deltaTime;
    SwitchCycle(soundTime);
    TestHurryUp();
}

// Changes objects only inside a window. Before 5 seconds the previous state stays: just `sound`
// after Start, but also sound1 and sound3 after a wrap.
void Sounds::SwitchCycle(float t) {
    // The windows leave gaps of a tenth of a second in which nothing changes.
    if (t >= 5.0f && t <= 10.5f) {
        SetActive(sound, true);
        SetActive(sound1, true);
        SetActive(sound2, false);
        SetActive(sound3, false);
    } else if (t >= 10.6f && t <= 15.5f) {
        SetActive(sound, false);
        SetActive(sound1, false);
        SetActive(sound2, true);
        SetActive(sound3, false);
    } else if (t >= 15.6f && t <= 22.5f) {
        SetActive(sound, false);
        SetActive(sound1, true);
        SetActive(sound2, false);
        SetActive(sound3, true);
    } else if (t >= 22.6f && t <= 33.5f) {
        SetActive(sound, true);
        // The first frame inside this window restarts the cycle, at about 22.6 seconds.
        soundTime = 0.0f;
    }
}

void Sounds::TestHurryUp() {
    // The clock is static and may still hold a value from an earlier run until its controller has
    // started.
    if (!controller_ || !controller_->started() || !controllerClock_) return;
    // Nothing here switches the sound off again, so it stays on even if the clock rises above the
    // threshold later.
    if (*controllerClock_ <= threshold_) SetActive(soundMenu, true);
}

}  // namespace game
