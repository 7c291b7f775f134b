#include "bot/bot_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/bot_targets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "player/change_weapon.h"
#include "shared/shared_state.h"

namespace game {

using tg::Key;
using tg::Vector3;

BotPlayer* AddBotPlayer(tg::Engine& engine) {
    tg::GameObject* bot = engine.CreateGameObject("Bot");
    engine.DontDestroyOnLoad(bot);
    return bot->AddComponent<BotPlayer>();
}

void BotPlayer::Awake() { input_ = &tg::InstallBotInput(engine()); }

void BotPlayer::ReleaseAll() {
    input_->SetKey(Key::LeftControl, false);
    input_->SetKey(Key::R, false);
}

Gun* BotPlayer::GunInHand() {
    auto inHand = [](Gun* g) { return g && g->Active && g->isActiveAndEnabled(); };
    if (inHand(gun_.get())) return gun_.get();
    gun_ = nullptr;
    if (auto* holder = engine().FindObjectOfType<ChangeWeapon>(); holder && inHand(holder->CurrentGun.get()))
        gun_ = holder->CurrentGun.get();
    else
        for (Gun* g : engine().FindObjectsOfType<Gun>())
            if (inHand(g)) {
                gun_ = g;
                break;
            }
    return gun_.get();
}

void BotPlayer::PickTarget(Vector3 eye) {
    framesSincePick_ = 0;
    struct Candidate {
        AnimalHealth* animal;
        Vector3 to;
        float distance;
    };
    std::vector<Candidate> near;
    for (AnimalHealth* a : bot::LivingAnimals(engine())) {
        Vector3 to = bot::AimPoint(*a) - eye;
        float d = to.magnitude();
        if (d < range) near.push_back({a, to, d});
    }
    std::sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    // The nearest one in sight; failing that the nearest one, to turn towards until it shows.
    AnimalHealth* pick = near.empty() ? nullptr : near.front().animal;
    for (const Candidate& c : near) {
        if (bot::AnimalStruckAlong(engine(), eye, c.to, c.distance + 1.0f) == c.animal) {
            pick = c.animal;
            break;
        }
    }
    if (target_.get() != pick) haveLastAim_ = false;
    target_ = pick;
}

void BotPlayer::LateUpdate() {
    tally_.Observe(engine());
    input_->SetKey(Key::R, false);  // a tap: down for one frame
    if (adverts_.Update(engine(), *input_) || screens_.Update(engine(), *input_)) {
        ReleaseAll();
        return;
    }

    const float dt = Time().deltaTime;
    Gun* gun = GunInHand();
    FPSController* look = gun ? gun->FPSmotor.get() : nullptr;
    if (!look) look = engine().FindObjectOfType<FPSController>();
    tg::Camera* view = gun && gun->NormalCamera ? gun->NormalCamera.get() : (look ? look->FPSCamera.get() : nullptr);
    if (!gun || !look || !view || dt <= 0.0f || ScoreShared::isPausee) {
        ReleaseAll();
        return;
    }

    const Vector3 eye = view->transform()->position();
    const Vector3 forward = view->transform()->forward();
    if (!bot::IsAlive(target_.get()) || ++framesSincePick_ >= retargetFrames) PickTarget(eye);
    AnimalHealth* target = target_.get();

    const bool ready = gun->gunState == kGunReady && gun->AmmoIn >= 1 && Time().time > gun->timefire + gun->FireRate;
    if (!target) {
        input_->SetKey(Key::LeftControl, false);
        if (ready && gun->Clip < reloadBelow) input_->SetKey(Key::R, true);
        return;
    }

    // Lead a moving animal by how far it goes before the bullet gets there.
    Vector3 aimPoint = bot::AimPoint(*target);
    Vector3 velocity = haveLastAim_ ? (aimPoint - lastAim_) / dt : Vector3{};
    lastAim_ = aimPoint;
    haveLastAim_ = true;
    const float distance = (aimPoint - eye).magnitude();
    const Vector3 lead = velocity * (latencyFrames * dt + distance / bulletSpeed);
    aimPoint += lead;

    aim.sensitivityX = look->sensitivityX * look->sensitivityXMult;
    aim.sensitivityY = look->sensitivityY * look->sensitivityYMult;
    bot::PendingLook pending{look->rotationXtemp - look->rotationX, look->rotationYtemp - look->rotationY, look->stunY};
    const bot::LookAngles error = bot::AimError(forward, aimPoint - eye);
    tg::Vector2 move = bot::LookInputFor(error, pending, aim);
    input_->AddAxis("Mouse X", move.x);
    input_->AddAxis("Mouse Y", move.y);

    const bool steady = tg::Mathf::Abs(pending.yaw) < steadyDegrees && tg::Mathf::Abs(pending.pitch) < steadyDegrees &&
                        tg::Mathf::Abs(pending.recoil) < steadyDegrees;
    // Fire with the view well inside the body, not on its edge (the idle pose moves a little before the
    // bullet arrives, more so in a long frame), and only if the bullet would strike the animal where it
    // will be: seen from the eye moved back by the lead, the view ray meets it now as it would meet it there.
    const float tolerance = tg::Mathf::Rad2Deg * std::atan(0.5f * bot::AimRadius(*target) / std::max(distance, 1.0f));
    const bool centred = tg::Mathf::Abs(error.yaw) < tolerance && tg::Mathf::Abs(error.pitch) < tolerance;
    const bool onTarget =
        steady && centred && bot::AnimalStruckAlong(engine(), eye - lead, forward, range) != nullptr;
    input_->SetKey(Key::LeftControl, ready && onTarget);
    // Reload while swinging onto a new animal rather than with one in the sights.
    const bool swinging = tg::Mathf::Abs(error.yaw) > reloadSwingDegrees || tg::Mathf::Abs(error.pitch) > reloadSwingDegrees;
    if (ready && !onTarget && swinging && gun->Clip < reloadBelow) input_->SetKey(Key::R, true);
}

}  // namespace game
