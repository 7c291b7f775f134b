#include <gtest/gtest.h>

#include <string>

#include "action_camera_fixture.h"
#include "ballistics/action_cam.h"
#include "ballistics/action_cam_bullet.h"
#include "ballistics/bullet_cam_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/instantiate.h"
#include "platform/store/store.h"
#include "player/camera_shake.h"
#include "shared/shared_state.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

using tg::Vector3;

// The bullet cam rig built in code like the shipped template, held inactive so only its copies run.
class BulletCamTest : public ActionCameraFixture {
protected:
    tg::GameObject* RigTemplate() {
        if (rig_) return rig_.get();
        tg::GameObject* style = Make("StyleCam");
        style->SetActive(false);
        style->AddComponent<tg::Camera>()->enabled = false;
        style->AddComponent<CameraShake>();
        tg::GameObject* rig = Make("BulletCam");
        rig->SetActive(false);
        rig->AddComponent<tg::RigidBody>()->useGravity = false;
        auto* film = rig->AddComponent<ActionCamBullet>();
        film->styleCam = tg::TemplateRef{nullptr, style, "StyleCam"};
        Make("Player Bullet M24 Gun", rig)->AddComponent<tg::AudioSource>();
        tg::GameObject* cam = Make("RigCam", rig);
        cam->transform()->SetLocalPosition({0.25f, 0.08f, -0.6f});
        cam->AddComponent<tg::Camera>()->enabled = false;
        cam->AddComponent<tg::AudioListener>()->enabled = false;
        cam->AddComponent<ActionCam>();
        tg::GameObject* mark = Make("CloseMark", rig);
        mark->SetTag("Player_Bullet_Camera");
        mark->transform()->SetLocalPosition({1.2f, 0.4f, 5.0f});
        rig_ = rig;
        return rig;
    }

    // A deer at `distance` down the z axis with `hp`, its head zone in the line of fire.
    Status5* Deer(float distance, int hp, bool head = true) {
        tg::GameObject* deer = Make("Deer");
        deer->transform()->SetPosition({0, 0, distance});
        auto* health = deer->AddComponent<Status5>();
        health->hp = hp;
        if (head)
            Box<Hit_Head>("Head", deer, {0, 0, 0}, {1, 1, 1});
        else
            Box<Hit_Body>("Body", deer, {0, 0, 0}, {1, 1, 1});
        return health;
    }

    // A bullet fired down the z axis whose spawner films kill shots (every one, unless `chance` says).
    AS_Bullet* FireFilmed(float minDistance = 40.0f, float chance = 1.0f) {
        tg::GameObject* rig = RigTemplate();
        return Fire({0, 0, 0}, {0, 0, 1}, [&](AS_Bullet& b) {
            auto* s = b.gameObject()->AddComponent<BulletCamSpawner>();
            s->bulletCam = tg::TemplateRef{nullptr, rig, "BulletCam"};
            s->MinDistance = minDistance;
            s->Chance = chance;
        });
    }

    // The live bullet cam (not the template), or null.
    ActionCamBullet* Film() {
        for (ActionCamBullet* f : engine().FindObjectsOfType<ActionCamBullet>())
            if (f->gameObject() != rig_.get()) return f;
        return nullptr;
    }

    void ExpectPlayerBack() {
        EXPECT_EQ(time().timeScale, 1.0f);
        EXPECT_TRUE(playerCamera->enabled);
        EXPECT_TRUE(gunCamera->enabled);
        EXPECT_TRUE(playerListener->enabled);
        EXPECT_TRUE(input_->enabled);
    }

    tg::Ref<tg::GameObject> rig_;
};

struct FrameCase {
    float fps;
};
std::string FpsName(const ::testing::TestParamInfo<FrameCase>& info) {
    return std::to_string(static_cast<int>(info.param.fps)) + "fps";
}

class BulletCamFlightTest : public BulletCamTest, public ::testing::WithParamInterface<FrameCase> {};

// The whole film of a head shot at 100 m: slow motion and the rig's view, the strike once, the rig gone
// about a second after the impact, and the player back with time and the physics step as they were.
TEST_P(BulletCamFlightTest, AKillShotIsFilmedAndTheAnimalDiesOnce) {
    const float dt = 1.0f / GetParam().fps;
    time().fixedDeltaTime = 0.01f;  // the step in force, whatever it is, comes back
    Status5* deer = Deer(100, 30);
    Status5Shared::died = 0;
    FireFilmed();
    Step(1, dt);
    ActionCamBullet* film = Film();
    ASSERT_NE(film, nullptr);
    tg::Ref<tg::GameObject> filmObject = film->gameObject();
    EXPECT_LT(time().timeScale, 1.0f);
    Step(1, dt);
    EXPECT_FALSE(playerCamera->enabled);
    EXPECT_FALSE(input_->enabled);
    EXPECT_EQ(deer->hp, 30);  // the plain bullet struck nothing

    bool orbited = false, closing = false;
    ASSERT_TRUE(StepUntil([&] {
        orbited = orbited || (film->stopBulletEff && !film->dead);
        closing = closing || (film->style && film->style->GetComponent<tg::Camera>()->enabled);
        return film->dead;
    }, 60 * 60, dt));
    EXPECT_TRUE(orbited);
    EXPECT_TRUE(closing);
    const float impact = time().time;
    ASSERT_TRUE(StepUntil([&] { return !filmObject; }, 60 * 20, dt));
    EXPECT_NEAR(time().time - impact, 1.1f, 2 * dt + 0.05f);
    Step(2, dt);
    EXPECT_EQ(deer->hp, 0);
    EXPECT_EQ(Status5Shared::died, 1);
    EXPECT_EQ(ScoreShared::score, 5);
    ExpectPlayerBack();
    EXPECT_EQ(time().fixedDeltaTime, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Fps, BulletCamFlightTest, ::testing::Values(FrameCase{10}, FrameCase{60}), FpsName);

// Shots the spawner leaves to the plain bullet, which strikes as always.
struct PlainCase {
    const char* name;
    float distance;
    int hp;
    bool head;
    float chance;
    bool settingOff;
    bool directorBusy;
    int hpAfter;
};
class BulletCamPlainTest : public BulletCamTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(BulletCamPlainTest, TheSpawnerLeavesTheShotAlone) {
    const PlainCase& c = GetParam();
    if (c.settingOff) store().SetString(keys::BulletCam, keys::False);
    if (c.directorBusy) MakeDirector()->SlowmotionNow(0.5f, 30.0f);
    Status5* deer = Deer(c.distance, c.hp, c.head);
    FireFilmed(40.0f, c.chance);
    ASSERT_TRUE(StepUntil([&] { return deer->hp != c.hp; }, 300));
    EXPECT_EQ(Film(), nullptr);
    EXPECT_EQ(deer->hp, c.hpAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, BulletCamPlainTest,
    ::testing::Values(PlainCase{"NotAKill", 100, 100, true, 1, false, false, 70},
                      PlainCase{"TooNear", 30, 30, true, 1, false, false, 0},
                      PlainCase{"BodyShotWithoutLuck", 100, 10, false, 0, false, false, 0},
                      PlainCase{"SwitchedOff", 100, 30, true, 1, true, false, 0},
                      PlainCase{"DirectorSlowsTime", 100, 30, true, 1, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene load (the rig removed) in the middle of the film, paused or not.
TEST_F(BulletCamTest, ARigRemovedMidFilmGivesTheScreenAndTimeBack) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Deer(100, 30);
        FireFilmed();
        Step(20);
        ActionCamBullet* film = Film();
        ASSERT_NE(film, nullptr);
        EXPECT_LT(time().timeScale, 1.0f);
        if (paused) time().timeScale = 0.0f;
        Step();
        engine().Destroy(film->gameObject());
        Step();
        ExpectPlayerBack();
        EXPECT_EQ(time().fixedDeltaTime, 0.02f);
        for (tg::GameObject* o : engine().AllObjects())
            if (o->name().rfind("Deer", 0) == 0) engine().Destroy(o);
        Step();
    }
}

// Either pause freezes the film; resuming goes on at the time scale it had.
struct PauseCase {
    const char* name;
    bool scorePause;
};
class BulletCamPauseTest : public BulletCamTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(BulletCamPauseTest, APauseFreezesTheFilm) {
    Status5* deer = Deer(100, 30);
    FireFilmed();
    Step(10);
    ActionCamBullet* film = Film();
    ASSERT_NE(film, nullptr);
    const float scale = time().timeScale;
    const float covered = film->distanceCovered;
    if (GetParam().scorePause)
        ScoreShared::isPausee = true;
    else
        time().timeScale = 0.0f;
    Step(120);
    EXPECT_EQ(time().timeScale, 0.0f);
    EXPECT_EQ(film->distanceCovered, covered);
    if (GetParam().scorePause)
        ScoreShared::isPausee = false;
    else
        time().timeScale = 1.0f;  // the pause panel's resume
    Step();
    EXPECT_GT(time().timeScale, 0.0f);
    EXPECT_LE(time().timeScale, scale * 1.0001f + 1e-6f);
    ASSERT_TRUE(StepUntil([&] { return deer->hp <= 0 && !Film(); }, 60 * 60));
    ExpectPlayerBack();
}

INSTANTIATE_TEST_SUITE_P(Pauses, BulletCamPauseTest,
                         ::testing::Values(PauseCase{"PlayController", false}, PauseCase{"ScoreDisplay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The slow-down step: the first one measures from (0, 0, 0) and changes nothing, as does a step longer
// than what remains, and a remaining distance of 0 (no division by it).
TEST_F(BulletCamTest, TheSlowDownStepLeavesTheScaleWhereNothingCanBeMeasured) {
    tg::GameObject* o = Make("Film");
    o->transform()->SetPosition({0, 0, 50});
    auto* film = o->AddComponent<ActionCamBullet>();
    time().timeScale = 1.0f;
    film->NegativeTimeLerp(20.0f);  // from (0, 0, 0): 50 >= 20
    EXPECT_EQ(time().timeScale, 1.0f);
    o->transform()->SetPosition({0, 0, 52});
    film->NegativeTimeLerp(10.0f);  // 2 of 10 flown: 0.33 + 0.67 * 0.8
    EXPECT_NEAR(time().timeScale, 0.33f + 0.67f * 0.8f, 1e-5f);
    EXPECT_NEAR(time().fixedDeltaTime, 0.02f * time().timeScale, 1e-6f);
    const float before = time().timeScale;
    film->NegativeTimeLerp(0.0f);
    film->NegativeTimeLerp(-3.0f);
    EXPECT_EQ(time().timeScale, before);
}

// Without the player's rig (no "FPSCamera", no "GunView") and without a target distance every stage runs
// at once and the film still ends cleanly.
TEST_F(BulletCamTest, ARigWithoutThePlayerOrADistanceEndsCleanly) {
    engine().Destroy(player);
    Step();
    tg::GameObject* rig = tg::InstantiateObject(engine(), RigTemplate(), {0, 0, 0}, tg::Quaternion::identity());
    rig->SetActive(true);
    tg::Ref<tg::GameObject> live = rig;
    Step();
    EXPECT_TRUE(rig->GetComponent<ActionCamBullet>()->dead);
    ASSERT_TRUE(StepUntil([&] { return !live; }, 60 * 20));
    EXPECT_EQ(time().timeScale, 1.0f);
    EXPECT_EQ(time().fixedDeltaTime, 0.02f);
}

}  // namespace
}  // namespace game::testing
