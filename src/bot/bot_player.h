#pragma once
// The computer player of --bot: it picks the nearest living animal (preferring one it can see), turns the
// view towards it and fires when a bullet along the view would strike it, reloading between targets when
// the clip runs low. It plays only through input, the way a desktop player does: "Mouse X"/"Mouse Y" for the
// look, "Fire1" (left Ctrl, so the GUI never takes it for a click) and the R key, through BotInput. Once a
// level is won it clicks its way on through the won and objective screens (bot_screens.h).
// It decides in LateUpdate of a frame, after the animals moved and the view turned; the input reaches the
// game in the next frame. It keeps the run's tally (bot_tally.h). Kept across scene loads by whoever makes
// it; without a scene rig it waits.
#include "ballistics/animal_health.h"
#include "bot/bot_adverts.h"
#include "bot/bot_aim.h"
#include "bot/bot_screens.h"
#include "bot/bot_tally.h"
#include "platform/app/bot_input.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "player/fps_controller.h"
#include "player/gun.h"

namespace game {

class BotPlayer : public tg::Behaviour {
public:
    bot::AimTuning aim;             // sensitivities are refreshed from the look controller every frame
    float range = 400.0f;           // metres: farther animals are not worth a round
    float steadyDegrees = 1.0f;     // fire only once the turn still pending and the recoil are below this
    int reloadBelow = 5;            // reload with R, between targets, when the clip holds fewer rounds
    float reloadSwingDegrees = 8.0f; // "between targets": the view is still this far off the next one
    int retargetFrames = 30;        // how often the nearest animal is looked for again
    float bulletSpeed = 1500.0f;    // m/s, for leading a moving target
    float latencyFrames = 2.0f;     // frames from a decision to the bullet leaving

    void Awake() override;
    void LateUpdate() override;

    const bot::BotTally& tally() const { return tally_; }
    AnimalHealth* target() const { return target_.get(); }

private:
    Gun* GunInHand();
    void PickTarget(tg::Vector3 eye);
    void ReleaseAll();

    tg::BotInput* input_ = nullptr;  // an engine system: lives as long as the engine
    bot::BotTally tally_;
    bot::ScreenPresser screens_;
    bot::AdvertCloser adverts_;
    tg::Ref<Gun> gun_;
    tg::Ref<AnimalHealth> target_;
    tg::Vector3 lastAim_;
    bool haveLastAim_ = false;
    int framesSincePick_ = 0;
};

// Makes the kept "Bot" object with its player. Outside a frame or in any phase; the engine owns it.
BotPlayer* AddBotPlayer(tg::Engine& engine);

}  // namespace game
