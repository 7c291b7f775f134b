/*
 * Checks the director that takes over screen, sound, controls and time for a shot and then hands
 * them back. ActionBullet starts a shot, which lasts while cameraTemp is set; the TimeSet and
 * Slowmotion calls steer the time scale, and drivingTime() stays true until it is back at normal.
 * The two end separately, so tests wait for both before expecting the player's state. Presets sit
 * on top: a bullet reports a sighting and a strike, and the preset turns these into director
 * calls. Several tests repeat at different frame rates because the shot's clocks run on real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "action_camera_fixture.h"
#include "ballistics/how_to.h"
#include "platform/gui/gui_system.h"
#include "platform/physics/collider.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

using tg::Vector3;

// Adds nothing to the fixture; it names the suite and is the base of the parameterised ones below.
class ActionCameraTest : public ActionCameraFixture {};

TEST_F(ActionCameraTest, TheTimeScaleClosesHalfTheGapEachFrameWithTheStepAndEndsAtExactlyOne) {
    AS_ActionCamera* d = MakeDirector();
    // TimeSetNow puts the scale at 0.1 at once, while TimeSet gives just the target, so the pull
    // starts with a gap of 0.9.
    d->TimeSetNow(0.1f);
    d->TimeSet(1.0f);
    // The gap halves per frame: 0.9, 0.45, 0.225, 0.1125, which gives scales of 0.55, 0.775 and
    // 0.8875. The physics step shrinks in proportion, to 0.02 x 0.55 = 0.011 on the first frame.
    for (float expected : {0.55f, 0.775f, 0.8875f}) {
        Step();
        EXPECT_NEAR(time().timeScale, expected, 1e-5f);
        EXPECT_NEAR(time().fixedDeltaTime, 0.02f * expected, 1e-7f);
    }
    // drivingTime() must turn false with the scale at exactly 1, not merely near it, hence the
    // exact comparisons that follow.
    ASSERT_TRUE(StepUntil([&] { return !d->drivingTime(); }, 30));
    EXPECT_EQ(time().timeScale, 1.0f);
    EXPECT_EQ(time().fixedDeltaTime, 0.02f);
}

// The pull runs on real time: after the same real seconds the scale and the physics step are the same at
// any frame rate.
struct PullCase {
    // Frames per second to step at; the test uses 1 / fps as the frame length, so 10 gives steps
    // of 0.1 s.
    float fps;
};
class TimePullTest : public ActionCameraTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(TimePullTest, TheScaleAndTheStepFollowRealTimeNotFrames) {
    const float dt = 1.0f / GetParam().fps;
    AS_ActionCamera* d = MakeDirector();
    d->TimeSetNow(0.1f);
    d->TimeSet(1.0f);
    // filmTime() already holds the 1/60 s frame run by MakeDirector, before the pull began, so the
    // loop waits for 0.1 + 1/60 s, not 0.1 s. At 10 fps a single step gets there.
    for (float real : {0.1f, 0.2f}) {
        SCOPED_TRACE(real);
        while (d->filmTime() + 1e-4f < real + 1.0f / 60.0f) Step(1, dt);  // MakeDirector ran one frame
        // One halving per 1/60 s of real time: 0.1 s is six halvings, 1 - 0.9 / 64 = 0.986, and
        // 0.2 s is twelve, about 0.9998. At 10 fps one frame must therefore do the work of six.
        const float expected = 1.0f - 0.9f * std::pow(0.5f, real * 60.0f);
        EXPECT_NEAR(time().timeScale, expected, 2e-3f);
        EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.02f * time().timeScale);
    }
    ASSERT_TRUE(StepUntil([&] { return !d->drivingTime(); }, 60, dt));
    EXPECT_EQ(time().timeScale, 1.0f);
    EXPECT_EQ(time().fixedDeltaTime, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Fps, TimePullTest, ::testing::Values(PullCase{10}, PullCase{60}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.fps)) + "fps"; });

TEST_F(ActionCameraTest, AScaleSetAtOnceTogetherWithItsTargetHolds) {
    AS_ActionCamera* d = MakeDirector();
    // Scale and target are both 0.1, so there is no gap to pull. The 5 s duration outlasts the ten
    // frames, and nothing brings time back meanwhile.
    d->SlowmotionNow(0.1f, 5.0f);
    Step(10);
    EXPECT_FLOAT_EQ(time().timeScale, 0.1f);
    EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.002f);
}

TEST_F(ActionCameraTest, AnIdleDirectorLeavesTheTimeScaleToOthers) {
    MakeDirector();
    time().timeScale = 0.3f;  // another cinematic's slow motion
    // Were the idle director still pulling towards 1, five halvings would have taken 0.3 to about
    // 0.98.
    Step(5);
    EXPECT_EQ(time().timeScale, 0.3f);
}

TEST_F(ActionCameraTest, AnActionTakesTheScreenAndKeepsOtherCamerasOff) {
    AS_ActionCamera* d = MakeDirector();
    d->ActionBullet(1.0f);
    Step();
    ExpectDirectorHasTheScreen(*d);
    // Taking the screen once at the start is not enough: what others switch on during the shot has
    // to be off again a frame later.
    playerCamera->enabled = true;  // switched on by another part of the game
    Step();
    EXPECT_FALSE(playerCamera->enabled);
    input_->enabled = true;  // a pause panel's resume
    Step();
    EXPECT_FALSE(input_->enabled);
}

// The screen comes back by reference, however the set of cameras changed during the shot.
TEST_F(ActionCameraTest, TheScreenComesBackWhenCamerasCameAndWentDuringTheShot) {
    AS_ActionCamera* d = MakeDirector();
    tg::GameObject* other = Make("Other");
    auto* otherCamera = other->AddComponent<tg::Camera>();
    otherCamera->enabled = false;  // off before the shot: stays off
    d->ActionBullet(0.5f);
    Step();
    // The set of cameras changes both ways: one is added after the director took over, and one
    // that was there at the start is destroyed. Handing back by position in a list would then
    // reach the wrong cameras.
    Make("Spawned")->AddComponent<tg::Camera>()->enabled = false;
    Destroy(other);
    Step();
    // The shot of 0.5 s takes about 30 frames, well inside the limit of 60.
    ASSERT_TRUE(StepUntil([&] { return !d->cameraTemp; }, 60));
    ExpectPlayerHasTheScreen(*d);
}

struct FrameCase {
    // Frames per second, turned into a step length of 1 / fps as in PullCase.
    float fps;
};
class ActionLengthTest : public ActionCameraTest, public ::testing::WithParamInterface<FrameCase> {};

// The action and its slow motion last the same real time at any frame rate.
TEST_P(ActionLengthTest, TheActionEndsAfterItsRealSecondsAtAnyFrameRate) {
    const float dt = 1.0f / GetParam().fps;
    AS_ActionCamera* d = MakeDirector();
    d->ActionBullet(2.0f);
    d->SlowmotionNow(0.1f, 2.0f);
    float real = 0.0f;
    // On scaled time the 2 s shot would take about 20 real seconds at a scale of 0.1. The 5 s
    // limit ends the loop in that case, and the check below fails.
    while (d->cameraTemp && real < 5.0f) {
        Step(1, dt);
        real += dt;
    }
    // The end can be noticed only on a frame boundary, so one frame of slack is allowed: 0.1 s at
    // 10 fps.
    EXPECT_NEAR(real, 2.0f, dt + 1e-3f);
    // The shot is over, but the scale still has to ease from 0.1 back to 1 before the player's
    // state is complete.
    ASSERT_TRUE(StepUntil([&] { return !d->drivingTime(); }, 40, dt));
    ExpectPlayerHasTheScreen(*d);
}

INSTANTIATE_TEST_SUITE_P(Fps, ActionLengthTest, ::testing::Values(FrameCase{10}, FrameCase{30}, FrameCase{60}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.fps)) + "fps"; });

// Either pause freezes the shot (time and its clocks stand) and resuming goes on where it stood.
struct PauseCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool scorePause;  // the score display's flag; otherwise the play controller's time scale 0
};
class ActionPauseTest : public ActionCameraTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ActionPauseTest, APauseFreezesTheSlowMotionAndResumingContinuesIt) {
    AS_ActionCamera* d = MakeDirector();
    d->ActionBullet(1.0f);
    d->SlowmotionNow(0.2f, 1.0f);
    // Thirty frames use up about half of the one-second shot, leaving a remainder for after the
    // pause.
    Step(30);
    const float film = d->filmTime();
    if (GetParam().scorePause)
        ScoreShared::isPausee = true;
    else
        time().timeScale = 0.0f;
    Step(300);  // five seconds: longer than the whole shot
    // With the score display's flag, the test itself never wrote a scale of 0; it must follow from
    // the flag.
    EXPECT_EQ(time().timeScale, 0.0f);
    EXPECT_EQ(d->filmTime(), film);
    ExpectDirectorHasTheScreen(*d);
    if (GetParam().scorePause)
        ScoreShared::isPausee = false;
    else
        time().timeScale = 1.0f;  // the play controller's resume
    Step();
    // The slow motion's own scale returns at once. It is neither the 1 written by the resume nor
    // the 0.6 that one step of the gradual pull from 1 would give.
    EXPECT_FLOAT_EQ(time().timeScale, 0.2f);
    EXPECT_TRUE(d->cameraTemp);
    ASSERT_TRUE(StepUntil([&] { return !d->cameraTemp && !d->drivingTime(); }, 120));
    ExpectPlayerHasTheScreen(*d);
}

INSTANTIATE_TEST_SUITE_P(Pauses, ActionPauseTest,
                         ::testing::Values(PauseCase{"PlayController", false}, PauseCase{"ScoreDisplay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene load removes the director in the middle of a shot, paused or not.
TEST_F(ActionCameraTest, ADirectorRemovedMidShotHandsBackTimeAndTheScreen) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        AS_ActionCamera* d = MakeDirector();
        d->ActionBullet(10.0f);
        d->SlowmotionNow(0.1f, 10.0f);
        Step(3);
        // Set before one more frame, so the director has met the pause by the time it is removed.
        if (paused) time().timeScale = 0.0f;
        Step();
        Destroy(d->gameObject());
        Step();
        // Even when removed during a pause, the director leaves the scale at 1, not at the paused
        // 0.
        EXPECT_EQ(time().timeScale, 1.0f);
        EXPECT_EQ(time().fixedDeltaTime, 0.02f);
        // Checked field by field because ExpectPlayerHasTheScreen reads the director, which no
        // longer exists.
        EXPECT_TRUE(playerCamera->enabled && gunCamera->enabled && playerListener->enabled && input_->enabled);
    }
}

TEST_F(ActionCameraTest, PresetsAreHandedOutByIndexOrAtRandomNeverAMissingOne) {
    AS_ActionCamera* empty = MakeDirector();
    EXPECT_EQ(empty->GetPresets(), nullptr);
    Destroy(empty->gameObject());

    tg::GameObject* presets = MakePresets();
    AS_ActionCamera* d = MakeDirector(presets);
    d->PresetIndex = 2;
    EXPECT_EQ(d->GetPresets(), d->ActionPresets[2].get());

    // The list keeps four entries, but the one at index 1 now refers to nothing.
    Destroy(presets->GetComponent<AP_FastHit>());
    Step();
    // Index 1 is in range but its preset is gone; -1, 4 and -7 lie outside 0 to 3. All four must
    // fall back to a random choice among the survivors.
    for (int index : {1, -1, 4, -7}) {
        d->PresetIndex = index;
        std::set<AS_ActionPreset*> seen;
        // Sixty draws make it all but impossible for an even choice to miss one of the three
        // remaining presets.
        for (int i = 0; i < 60; ++i) seen.insert(d->GetPresets());
        EXPECT_EQ(seen.count(nullptr), 0u) << index;
        EXPECT_EQ(seen.size(), 3u) << index;
    }
}

TEST_F(ActionCameraTest, TheCameraStandsOnItsTargetAndIsLiftedTenAboveTheGround) {
    AS_ActionCamera* d = MakeDirector();
    // Centred at -0.5 and 1 m thick, the ground has its top at height 0, so 10 above it is y = 10,
    // whatever the 3 asked for below.
    Box("Ground", nullptr, {0, -0.5f, 0}, {100, 1, 100}, "scene");
    d->lookAtPosition = {0, 1, 20};
    d->SetPosition({0, 3, 0}, false);
    // The ray straight down from the camera meets the ground: lifted to 10 above it.
    EXPECT_FLOAT_EQ(d->cameraPosition.y, 10.0f);
    // SetPosition settles cameraPosition immediately; the transform is compared after a frame has
    // run.
    Step();
    EXPECT_LT(Vector3::Distance(d->transform()->position(), d->cameraPosition), 1e-4f);
    EXPECT_NEAR(d->CameraOffset.magnitude(), 1.0f, 1e-5f);
}

// The whole shot with each preset: a deer 100 m down range, shot through the head. Whatever the preset,
// the deer takes one hit per zone struck, and once the shot is over the player has the screen back.
struct ShotCase {
    // Index into ActionPresets in the order MakeDirector fills it: 0 follow, 1 fast hit, 2 hit
    // slow, 3 slow hit.
    int preset;
    float fps;
};
class PresetShotTest : public ActionCameraTest, public ::testing::WithParamInterface<ShotCase> {
protected:
    // A deer with 100 health whose single zone is a head centred on the line of fire. It has no
    // dead body set, and one head strike does not kill it.
    tg::GameObject* Deer() {
        tg::GameObject* deer = Make("Deer");
        deer->transform()->SetPosition({0, 0, 100});
        deer->AddComponent<Status5>()->hp = 100;
        Box<Hit_Head>("Head", deer, {0, 0, 0}, {1, 1, 1});
        return deer;
    }
};

TEST_P(PresetShotTest, FilmsTheShotAndGivesTheScreenBack) {
    tg::GameObject* presets = MakePresets();
    AS_ActionCamera* d = MakeDirector(presets);
    // A valid index makes the choice fixed; otherwise the director would pick a preset at random.
    d->PresetIndex = GetParam().preset;
    const float dt = 1.0f / GetParam().fps;
    tg::GameObject* deer = Deer();
    Fire({0, 0, 0}, {0, 0, 1});
    bool filmed = false, slowed = false;
    // Both flags are gathered on every frame, since the filming or the slow motion may be over by
    // the time the loop ends. The loop's result is not asserted; the health check after it fails
    // if the bullet never arrives.
    StepUntil([&] {
        filmed = filmed || d->MainCamera->enabled;
        slowed = slowed || time().timeScale < 1.0f;
        return deer->GetComponent<Status5>()->hp < 100;
    }, 600, dt);
    // A head strike costs 3 x 10, so 100 drops to 70.
    EXPECT_EQ(deer->GetComponent<Status5>()->hp, 70);
    // The limit counts frames, not seconds: 900 frames are 15 s at 60 fps but 90 s at 10 fps.
    ASSERT_TRUE(StepUntil([&] {
        filmed = filmed || d->MainCamera->enabled;
        return !d->cameraTemp && !d->drivingTime();
    }, 60 * 15, dt));
    EXPECT_TRUE(filmed);
    EXPECT_TRUE(slowed);
    ExpectPlayerHasTheScreen(*d);
    // Checked again after the shot: filming on must not make the same strike count twice.
    EXPECT_EQ(deer->GetComponent<Status5>()->hp, 70);
}

// The names follow the preset order of MakeDirector and must change with it. Preset 3 at 10 fps
// becomes SlowHit_10fps.
std::string ShotName(const ::testing::TestParamInfo<ShotCase>& info) {
    static const char* const names[] = {"BulletFollow", "FastHit", "HitSlow", "SlowHit"};
    return std::string(names[info.param.preset]) + "_" + std::to_string(static_cast<int>(info.param.fps)) + "fps";
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetShotTest,
                         ::testing::Values(ShotCase{0, 60}, ShotCase{1, 60}, ShotCase{2, 60}, ShotCase{3, 60},
                                           ShotCase{0, 10}, ShotCase{1, 10}, ShotCase{2, 10}, ShotCase{3, 10}),
                         ShotName);

// The three waiting presets, told of a sighting and then of a strike: how slow time runs and for how long,
// and whether the camera is left in its follow mode, are each preset's own.
TEST_F(ActionCameraTest, EachWaitingPresetSlowsTheSightingAndTheStrikeByItsOwnAmounts) {
    struct Case {
        int preset;
        // The time scale aimed for after FirstDetected and after TargetHited.
        float sighted, struck;
        // Whether TargetHited switches Follow back on after the test has cleared it.
        bool followAtStrike;
    };
    for (const Case& c : {Case{1, 0.5f, 0.2f, true}, Case{2, 0.5f, 0.1f, true}, Case{3, 0.1f, 0.1f, false}}) {
        SCOPED_TRACE(c.preset);
        tg::GameObject* presets = MakePresets();
        AS_ActionCamera* d = MakeDirector(presets);
        AS_ActionPreset* preset = d->ActionPresets[static_cast<size_t>(c.preset)].get();
        // The link to the director is made during the frame that MakeDirector runs. Without it the
        // direct calls below would have no director to act on.
        ASSERT_EQ(preset->ActionCam.get(), d);
        AS_Bullet* bullet = Fire({0, 0, 0}, {0, 0, 1});
        auto* zone = Box<Hit_Head>("Head", nullptr, {0, 0, 50})->GetComponent<Hit_Head>();

        // The two events are called by hand with no frame in between, so the values read are the
        // preset's own, before any easing or flight of the bullet.
        preset->FirstDetected(*bullet, *zone, {0, 0, 49.5f});
        EXPECT_FLOAT_EQ(d->timeScaleTarget, c.sighted);
        EXPECT_FLOAT_EQ(d->SlowTimeDuration, 10.0f);
        EXPECT_EQ(time().timeScale, 1.0f);  // eased towards, not set
        EXPECT_TRUE(d->Follow);

        // Cleared so that the strike's effect shows: presets 1 and 2 set it again, preset 3 leaves
        // it off.
        d->Follow = false;
        preset->TargetHited(*bullet, *zone, {0, 0, 49.5f});
        EXPECT_FLOAT_EQ(d->timeScaleTarget, c.struck);
        EXPECT_FLOAT_EQ(time().timeScale, c.struck);  // set at once
        EXPECT_FLOAT_EQ(d->SlowTimeDuration, 3.0f);
        EXPECT_FLOAT_EQ(d->TimeDuration, 3.0f);
        EXPECT_EQ(d->Follow, c.followAtStrike);
        EXPECT_FALSE(d->ObjectFollowing);
        EXPECT_FALSE(d->ObjectLookAt);

        d->ClearTarget();
        engine().Destroy(d->gameObject());
        engine().Destroy(presets);
        engine().Destroy(bullet->gameObject());
        engine().Destroy(zone->gameObject());
        // Lets the removals happen and time return to 1, which the next pass expects to find
        // before its strike.
        Step(60);
    }
}

TEST_F(ActionCameraTest, AStrikeAtTheFirstUpdateClearsARunningShotAndBringsTimeBack) {
    tg::GameObject* presets = MakePresets();
    AS_ActionCamera* d = MakeDirector(presets);
    d->PresetIndex = 0;
    d->ActionBullet(10.0f);
    d->SlowmotionNow(0.1f, 10.0f);
    tg::GameObject* deer = Make("Deer");
    deer->AddComponent<Status5>();
    Box<Hit_Body>("Body", deer, {0, 0, 10});
    Fire({0, 0, 0}, {0, 0, 1});
    // The bullet covers the 10 m within this one frame, so its first update already brings the
    // strike.
    Step();
    // Ten seconds were asked for, yet the strike ends the shot after one frame. The time scale
    // still has to ease back afterwards.
    EXPECT_FALSE(d->cameraTemp);
    EXPECT_EQ(d->timeScaleTarget, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !d->drivingTime(); }, 30));
    ExpectPlayerHasTheScreen(*d);
}

TEST_F(ActionCameraTest, WithoutADirectorPresetsDoNothing) {
    tg::GameObject* presets = MakePresets();
    // The presets get their first frame while no director exists, so ActionCam stays empty.
    Step();
    tg::GameObject* deer = Make("Deer");
    deer->AddComponent<Status5>();
    Box<Hit_Body>("Body", deer, {0, 0, 60});
    auto* preset = presets->GetComponent<AP_BulletFollowPreset>();
    AddDirector(preset);  // a stand-in that hands the preset out, but no real director
    Fire({0, 0, 0}, {0, 0, 1});
    Step(10);
    EXPECT_FALSE(preset->ActionCam);
    EXPECT_EQ(time().timeScale, 1.0f);
    EXPECT_TRUE(playerCamera->enabled);
}

TEST_F(ActionCameraTest, HowToStepsThroughThePresetsWithF) {
    auto* panel = Make("HowTo")->AddComponent<HowTo>();
    Step();
    // Returns the text of the first text area in the last drawn GUI, or an empty string if there
    // is none.
    auto drawn = [&] {
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (item.widget == tg::GuiWidget::TextArea) return item.text;
        return std::string();
    };
    EXPECT_EQ(drawn(), panel->Text());
    // 19 is the length of the expected ending: five spaces and the 14 characters of "Random
    // Presets".
    EXPECT_EQ(panel->Text().substr(panel->Text().size() - 19), "     Random Presets");
    panel->NextPreset();  // no director: ignored
    EXPECT_EQ(panel->presetname, "Random Presets");

    AS_ActionCamera* d = MakeDirector(MakePresets());
    std::vector<std::string> names;
    for (int press = 0; press < 5; ++press) {
        tg::InputFrame f;
        f.keys.push_back(tg::Key::F);
        input().Push(f);
        // The empty frame releases F, so the next round is a new press and not a held key. Step(2)
        // uses up both input frames.
        input().Push({});
        Step(2);
        names.push_back(panel->presetname + " " + std::to_string(d->PresetIndex));
    }
    // The director starts at index 0, so the first press gives 1. After the last preset, 3, comes
    // -1 for a random choice, then 0 again: a cycle of five.
    EXPECT_EQ(names, (std::vector<std::string>{"Preset 1 1", "Preset 2 2", "Preset 3 3", "Random Presets -1",
                                               "Preset 0 0"}));
}

}  // namespace
}  // namespace game::testing
