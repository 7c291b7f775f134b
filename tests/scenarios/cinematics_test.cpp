#include <gtest/gtest.h>

#include <string>

#include "ballistics/action_cam_bullet.h"
#include "ballistics/as_action_camera.h"
#include "ballistics/as_action_preset.h"
#include "ballistics/as_bullet.h"
#include "ballistics/bullet_cam_spawner.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/instantiate.h"
#include "play/game_play.h"
#include "player/change_weapon.h"
#include "player/fps_input_controller.h"
#include "player/minimap_adjust_size.h"
#include "player/switch_cam.h"
#include "scenario_fixture.h"
#include "shared/shared_state.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

using tg::Vector3;

// Long shots on the practice range, fired from the hunter's eyes with the gun's own bullet at the head of
// the animal farthest away. The bullet cam is on unless a test switches it off.
class RangeCinematicsTest : public ScenarioFixture {
protected:
    void Load(bool bulletCam) {
        if (!bulletCam) store().SetString(keys::BulletCam, keys::False);
        ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
        director = engine().FindObjectOfType<AS_ActionCamera>();
        ASSERT_TRUE(director);
        eyes = engine().Find("/Player/FPSCamera");
        ASSERT_TRUE(eyes);
        auto* holder = engine().FindObjectOfType<ChangeWeapon>();
        ASSERT_TRUE(holder && holder->CurrentGun);
        bullet = holder->CurrentGun->Bullets;
        float best = 0.0f;
        for (AnimalHealth* a : Animals()) {
            tg::Transform* head = a->transform()->Find("Neck/Head");
            if (!head || !a->GetComponent<Status5>()) continue;
            const float d = Vector3::Distance(head->position(), eyes->transform()->position());
            if (d > best) {
                best = d;
                target = a->gameObject();
            }
        }
        ASSERT_TRUE(target);
        ASSERT_GT(best, 40.0f);
    }

    Vector3 HeadCentre() {
        tg::Transform* t = target->transform()->Find("Neck/Head");
        return t->TransformPoint(t->gameObject()->GetComponent<tg::Collider>()->center);
    }

    void Shoot() {
        const Vector3 from = eyes->transform()->position();
        tg::GameObject* b = tg::Instantiate(engine(), bullet, from, tg::Quaternion::identity());
        b->transform()->SetForward(HeadCentre() - from);
    }

    bool PlayerHasTheScreen() {
        for (tg::Camera* c : engine().FindObjectsOfType<tg::Camera>()) {
            // The minimap's camera stays off: only the minimap draws it, into its square.
            bool keptOff = false;
            for (MinimapAdjustSize* m : engine().FindObjectsOfType<MinimapAdjustSize>())
                keptOff = keptOff || m->minimapCamera.get() == c;
            const bool players = c->transform()->root()->gameObject()->name() == "Player" && !keptOff;
            if (players != static_cast<bool>(c->enabled)) return false;
        }
        auto* ears = eyes->GetComponent<tg::AudioListener>();
        auto* input = engine().FindObjectOfType<FPSInputController>();
        return ears && ears->enabled && input && input->enabled && time().timeScale == 1.0f &&
               time().fixedDeltaTime == 0.02f;
    }

    AS_ActionCamera* director = nullptr;
    tg::GameObject* eyes = nullptr;
    tg::Ref<tg::GameObject> target;
    tg::TemplateRef bullet;
};

TEST_F(RangeCinematicsTest, TheDirectorFilmsALongShotAndHandsTheScreenBack) {
    Load(false);
    director->PresetIndex = 0;  // the bullet follow
    ASSERT_TRUE(PlayerHasTheScreen());
    Shoot();
    bool filmed = false, slowed = false;
    ASSERT_TRUE(StepUntil([&] {
        filmed = filmed || (director->MainCamera->enabled && !eyes->GetComponent<tg::Camera>()->enabled);
        slowed = slowed || time().timeScale < 1.0f;
        return filmed && slowed && !director->cameraTemp;
    }, 60 * 30));
    EXPECT_TRUE(StepUntil([&] { return PlayerHasTheScreen(); }, 60 * 10));
}

TEST_F(RangeCinematicsTest, ASceneLoadInTheMiddleOfSlowMotionLeavesTimeAndTheScreenNormal) {
    Load(false);
    director->PresetIndex = 0;
    Shoot();
    ASSERT_TRUE(StepUntil([&] { return director->cameraTemp && time().timeScale < 0.5f; }, 600));
    engine().LoadScene(engine().sceneIndex());  // as a menu button does: done at the next frame's start
    Step(2);
    eyes = engine().Find("/Player/FPSCamera");
    ASSERT_TRUE(eyes);
    EXPECT_TRUE(PlayerHasTheScreen());
}

TEST_F(RangeCinematicsTest, ABulletCamKillShowsTheStrikeOnceAndRemovesTheRig) {
    Load(true);
    target->GetComponent<AnimalHealth>()->hp = 30;  // wounded: a head shot kills
    Status5Shared::died = 0;
    Shoot();
    Step();
    ActionCamBullet* film = engine().FindObjectOfType<ActionCamBullet>();
    ASSERT_TRUE(film);
    tg::Ref<tg::GameObject> rig = film->gameObject();
    EXPECT_FALSE(director->cameraTemp);  // the director keeps out
    ASSERT_TRUE(StepUntil([&] { return film->dead; }, 60 * 30));
    const float impact = time().time;
    ASSERT_TRUE(StepUntil([&] { return !rig; }, 60 * 10));
    EXPECT_NEAR(time().time - impact, 1.1f, 0.05f);
    EXPECT_TRUE(StepUntil([&] { return PlayerHasTheScreen(); }, 5));
    Step(30);
    EXPECT_EQ(Status5Shared::died, 1);
    EXPECT_FALSE(target);  // replaced by its dead body
}

// Level 1 opens with its 15 s intro shot: the hunter and the level clock wait, then both come on once.
class LevelIntroTest : public ScenarioFixture {};

TEST_F(LevelIntroTest, LevelOneOpensOnItsIntroShotThenHandsOverToTheHunterAndTheClock) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/level1.json"));
    auto* intro = engine().FindObjectOfType<SwitchCam>();
    ASSERT_TRUE(intro);
    tg::Ref<tg::GameObject> player = intro->script, timer = intro->Timer, cam = intro->cam1;
    ASSERT_TRUE(player && timer && cam);
    const float start = time().time;
    StepUntil([&] { return time().time - start >= 14.9f; }, 60 * 20);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(timer->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return player->activeSelf(); }, 30));
    EXPECT_TRUE(timer->activeSelf());
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_TRUE(engine().Find("/Player/FPSCamera")->GetComponent<tg::Camera>()->enabled);
    // Switched once: an end screen that turns the hunter off keeps him off.
    Step(2);  // the level controller's first run
    player->SetActive(false);
    Step(60 * 20);
    EXPECT_FALSE(player->activeSelf());
}

// The scenes that film their shots: a director with the four presets, every one of them set, and the
// bullet cam's spawner on the gun's bullet.
class FilmedScenes : public ScenarioFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(FilmedScenes, HaveTheDirectorWithItsPresetsAndTheBulletCam) {
    ASSERT_TRUE(LoadFromList("campaign", GetParam()));
    SkipIntro();
    auto* director = engine().FindObjectOfType<AS_ActionCamera>();
    ASSERT_TRUE(director);
    ASSERT_EQ(director->ActionPresets.size(), 4u);
    for (auto& preset : director->ActionPresets) {
        ASSERT_TRUE(preset);
        EXPECT_EQ(preset->ActionCam.get(), director);
    }
    auto* holder = engine().FindObjectOfType<ChangeWeapon>();
    ASSERT_TRUE(holder && holder->CurrentGun && holder->CurrentGun->Bullets.data);
    tg::GameObject* b = tg::Instantiate(engine(), holder->CurrentGun->Bullets, {0, -500, 0}, tg::Quaternion::identity());
    EXPECT_TRUE(b->GetComponent<BulletCamSpawner>());
    engine().Destroy(b);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FilmedScenes,
                         ::testing::Values("scenes/range.json", "scenes/level3.json", "scenes/level6.json",
                                           "scenes/level9.json"),
                         [](const auto& info) {
                             std::string name = info.param + 7;
                             return name.substr(0, name.find('.'));
                         });

// The level's own pause panel (Escape opens it, R resumes) during the director's slow motion: the shot freezes, the panel's resume
// (which writes a time scale of 1 and switches the hunter's controls back on) continues it at its own
// scale with the controls still held, and the end of the shot hands everything back.
TEST_F(RangeCinematicsTest, ThePausePanelOfALevelFreezesTheSlowMotionAndResumingContinuesIt) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/level3.json"));
    auto* d = engine().FindObjectOfType<AS_ActionCamera>();
    auto* play = engine().FindObjectOfType<GamePlay>();
    ASSERT_TRUE(d && play && play->fpsInputController);
    eyes = engine().Find("/Player/FPSCamera");
    d->ActionBullet(2.0f);
    d->SlowmotionNow(0.1f, 2.0f);
    Step(10);
    auto press = [&](tg::Key k) {
        tg::InputFrame f;
        f.keys.push_back(k);
        input().Push(f);
        input().Push({});
    };
    press(tg::Key::Escape);  // the panel opens
    Step(120);
    EXPECT_EQ(time().timeScale, 0.0f);
    const float film = d->filmTime();
    Step(60);
    EXPECT_EQ(d->filmTime(), film);
    EXPECT_TRUE(d->cameraTemp);
    press(tg::Key::R);  // the panel's resume
    Step(3);
    EXPECT_NEAR(time().timeScale, 0.1f, 1e-4f);
    EXPECT_FALSE(play->fpsInputController->enabled);
    ASSERT_TRUE(StepUntil([&] { return !d->cameraTemp && !d->drivingTime(); }, 60 * 10));
    EXPECT_TRUE(PlayerHasTheScreen());
}

}  // namespace
}  // namespace game::testing
