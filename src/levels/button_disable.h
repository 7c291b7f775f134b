#pragma once
// The in-level panel hiders ButtonDisable, ButtonDisable1 ... ButtonDisable9: each shows its `ScoreDisable`
// object when it first runs and hides it for good once the level controller of the same number says the
// mission has ended (the three oldest: mission complete only; the others: complete or failed).
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/scene/fields.h"
#include "shared/shared_state.h"

namespace game {

class PanelHider : public tg::Behaviour {
public:
    tg::Ref<tg::GameObject> ScoreDisable;

    void fields(tg::Fields& f) override { f("ScoreDisable", ScoreDisable); }
    void Start() override;
    void Update() override;

protected:
    PanelHider(const bool* missionComplete, const bool* gameOver) : complete_(missionComplete), over_(gameOver) {}

private:
    const bool* complete_;
    const bool* over_;  // nullptr: failure does not hide the panel
    bool hidden_ = false;
};

#define TG_PANEL_HIDER(Name, Shared, WatchesFailure)                                                       \
    class Name : public PanelHider {                                                                       \
    public:                                                                                                \
        Name() : PanelHider(&Shared::MissionComplete_bool, WatchesFailure ? &Shared::GameOver_bool : nullptr) {} \
    };

TG_PANEL_HIDER(ButtonDisable, TimerClassShared, false)
TG_PANEL_HIDER(ButtonDisable1, TimerClass1Shared, false)
TG_PANEL_HIDER(ButtonDisable2, TimerClass2Shared, false)
TG_PANEL_HIDER(ButtonDisable3, TimerClass3Shared, true)
TG_PANEL_HIDER(ButtonDisable4, TimerClass4Shared, true)
TG_PANEL_HIDER(ButtonDisable5, TimerClass5Shared, true)
TG_PANEL_HIDER(ButtonDisable6, TimerClass6Shared, true)
TG_PANEL_HIDER(ButtonDisable7, TimerClass7Shared, true)
TG_PANEL_HIDER(ButtonDisable8, TimerClass8Shared, true)
TG_PANEL_HIDER(ButtonDisable9, TimerClass9Shared, true)

#undef TG_PANEL_HIDER

}  // namespace game
