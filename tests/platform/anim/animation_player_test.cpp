/*
 * Pins down the animation player frame by frame: wrapping, timing, cross-fades, layers, and what
 * becomes of states when clips or joints change. Most tests build a rig, add clips that slide its
 * child Arm along x, start some states, step the engine and read back times, weights and the arm's
 * x. Clips that hold a fixed x turn the pose into a direct reading of the weights. The first step
 * after Play samples time 0, so n steps bring a state to n - 1 frames of time, and many step
 * counts are written as 1 + n for that reason.
 */
#include "platform/anim/animation_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "platform/core/log.h"

namespace tg {
namespace {

using animtest::Rig;
using animtest::SlideClip;
using animtest::UpdateProbe;

constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so times compare exactly

struct WrapCase {
    WrapMode wrap;
    float speed;
    int steps;  // Play before the first step: after n steps, time = (n - 1) x dt x speed
    // Counts whole passes as well: 2.5 is halfway through the third. Loop, PingPong and
    // ClampForever run on past 1, while Once stops there.
    float normalizedTime;
    bool playing;
    float armX;  // pose of a clip sliding x from 0 to 1 over 0.5 s
};

class WrapModes : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapModes, NormalisedTimeAndPoseAfterSteps) {
    const WrapCase& c = GetParam();
    Rig rig;
    rig.player->AddClip(SlideClip("Slide", 0.5f, 0.0f, 1.0f, c.wrap));
    // Set before Play, which must leave the state's speed as it is.
    rig.player->State("Slide").speed = c.speed;
    ASSERT_TRUE(rig.player->Play("Slide"));
    rig.Steps(c.steps, kDt);
    AnimationState& s = rig.player->State("Slide");
    EXPECT_NEAR(s.normalizedTime(), c.normalizedTime, 1e-5f);
    EXPECT_EQ(rig.player->IsPlaying("Slide"), c.playing);
    EXPECT_NEAR(rig.armX(), c.armX, 1e-4f);
}

// Worked through for some rows: 17 steps are 16/64 = 0.25 s, half of the 0.5 s clip. 41 steps at
// speed 2 are 1.25 s, or 2.5 passes, so the loop's arm is at 0.5. After 33 steps a loop has done
// exactly one pass and its pose is back at 0, while Once holds 1. After 49 steps both PingPong and
// ClampForever read 1.5, but the first is halfway back and the second stays at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapModes,
    ::testing::Values(WrapCase{WrapMode::Once, 1.0f, 1, 0.0f, true, 0.0f},         // first frame shows the start
                      WrapCase{WrapMode::Once, 1.0f, 17, 0.5f, true, 0.5f},
                      WrapCase{WrapMode::Once, 1.0f, 33, 1.0f, false, 1.0f},       // ends: reads 1, stopped
                      WrapCase{WrapMode::Once, 1.0f, 60, 1.0f, false, 1.0f},       // stays at the end
                      WrapCase{WrapMode::Once, 0.5f, 33, 0.5f, true, 0.5f},
                      WrapCase{WrapMode::Loop, 2.0f, 41, 2.5f, true, 0.5f},        // 1.25 s: third pass
                      WrapCase{WrapMode::Loop, 1.0f, 33, 1.0f, true, 0.0f},
                      WrapCase{WrapMode::PingPong, 1.0f, 49, 1.5f, true, 0.5f},    // on the way back
                      WrapCase{WrapMode::ClampForever, 1.0f, 49, 1.5f, true, 1.0f}));

// The rifle's bolt logic reads normalised time in Update and acts when it passes 0.35 and 0.9; it must see
// those in predictable frames: a clip started in Update of frame P is read as k x dt x speed in Update of
// frame P + 1 + k.
TEST(AnimationTiming, UpdateSeesThresholdsInExpectedFrames) {
    struct Case {
        float length, speed, dt;  // chosen so no threshold falls on a frame boundary
    };
    for (const Case& c : {Case{1.2f, 1.1f, 1.0f / 60.0f}, Case{1.1f, 1.3f, 1.0f / 60.0f}, Case{0.83f, 1.0f, 0.05f}}) {
        SCOPED_TRACE(::testing::PrintToString(c.length) + " s at speed " + ::testing::PrintToString(c.speed));
        Rig rig;
        rig.player->AddClip(SlideClip("Bolt", c.length, 0.0f, 1.0f, WrapMode::Once));
        rig.player->AddClip(SlideClip("Idle", 1.0f, 0.0f, 0.0f, WrapMode::Loop));
        // Gives the cross-fade a playing state to fade from. With StopAll, Bolt's own time must
        // still run from its start, untouched by the fade.
        rig.player->Play("Idle");
        const int playFrame = 5;
        int passed35 = -1, passed90 = -1, stoppedAt = -1;
        auto* probe = rig.root->AddComponent<UpdateProbe>();
        // Captures this round's locals by reference, which is fine because Update runs only inside
        // the Steps call below.
        probe->onUpdate = [&] {
            int frame = rig.engine.time().frameCount;
            if (frame == playFrame) {
                rig.player->State("Bolt").speed = c.speed;
                rig.player->CrossFade("Bolt", 0.5f, PlayMode::StopAll);
            }
            // In the starting frame itself no animation phase has sampled the clip yet, so reading
            // begins one frame later, at k = 0.
            if (frame <= playFrame) return;
            float nt = rig.player->State("Bolt").normalizedTime();
            if (passed35 < 0 && nt >= 0.35f) passed35 = frame;
            if (passed90 < 0 && nt >= 0.9f) passed90 = frame;
            if (stoppedAt < 0 && !rig.player->IsPlaying("Bolt")) stoppedAt = frame;
        };
        rig.Steps(200, c.dt);
        auto firstFrameAtOrAbove = [&](float threshold) {
            // The smallest k for which k x dt x speed reaches threshold x length; the 1e-3 takes
            // up float rounding. For the first case at 0.35: 0.42 s at 1.1/60 s a frame is 22.9
            // frames, so k = 23 and the expected frame is 5 + 1 + 23 = 29.
            return playFrame + 1 + static_cast<int>(std::ceil(threshold * c.length / (c.dt * c.speed) - 1e-3f));
        };
        EXPECT_EQ(passed35, firstFrameAtOrAbove(0.35f));
        EXPECT_EQ(passed90, firstFrameAtOrAbove(0.9f));
        // The frame whose animation reaches the end samples it and stops the state: the next Update reads 1 and
        // not playing together.
        EXPECT_EQ(stoppedAt, firstFrameAtOrAbove(1.0f));
    }
}

TEST(AnimationTiming, TimeStandsStillAtTimeScaleZero) {
    Rig rig;
    rig.player->AddClip(SlideClip("Slide", 1.0f, 0.0f, 1.0f, WrapMode::Loop));
    rig.player->Play("Slide");
    rig.Steps(9, kDt);
    rig.engine.time().timeScale = 0.0f;
    rig.Steps(20, kDt);
    // Nine steps gave 8 x dt, as the first samples 0; the twenty at time scale 0 must add nothing.
    EXPECT_FLOAT_EQ(rig.player->State("Slide").time, 8 * kDt);
}

struct FadeCase {
    int framesAfter;  // animation phases since the cross-fade call
    float weightB;
};

TEST(AnimationCrossFade, WeightsMoveLinearlyAndTheOldStateStops) {
    Rig rig;
    rig.player->AddClip(SlideClip("A", 1.0f, 0.0f, 0.0f, WrapMode::Loop));
    rig.player->AddClip(SlideClip("B", 1.0f, 1.0f, 1.0f, WrapMode::Loop));
    rig.player->Play("A");
    rig.Steps(3, kDt);
    rig.player->CrossFade("B", 0.25f);  // 16 frames of 1/64 s
    rig.Steps(1, kDt);                  // the first phase that sees the call holds the weights
    int done = 0;
    for (FadeCase c : {FadeCase{0, 0.0f}, FadeCase{4, 0.25f}, FadeCase{12, 0.75f}, FadeCase{16, 1.0f}}) {
        // The table counts from the fade's start, so only the difference is stepped: 0, 4, 8 and 4
        // frames. Four frames of 1/64 s are a quarter of the 0.25 s fade, hence weight 0.25.
        rig.Steps(c.framesAfter - done, kDt);
        done = c.framesAfter;
        SCOPED_TRACE(c.framesAfter);
        EXPECT_NEAR(rig.player->State("B").weight, c.weightB, 1e-5f);
        EXPECT_NEAR(rig.armX(), c.weightB, 1e-4f);  // A holds x = 0, B x = 1
        // A's weight is compared only while the fade runs; at its end A is stopped, which is
        // checked after the loop.
        if (c.weightB < 1.0f) {
            EXPECT_NEAR(rig.player->State("A").weight, 1.0f - c.weightB, 1e-5f);
        }
    }
    EXPECT_FALSE(rig.player->IsPlaying("A"));
    EXPECT_TRUE(rig.player->IsPlaying("B"));
}

TEST(AnimationCrossFade, CallingEveryFrameKeepsTheFadeGoing) {
    Rig rig;
    rig.player->AddClip(SlideClip("A", 1.0f, 0.0f, 0.0f, WrapMode::Loop));
    rig.player->AddClip(SlideClip("Run", 1.0f, 1.0f, 1.0f, WrapMode::Loop));
    rig.player->Play("A");
    auto* probe = rig.root->AddComponent<UpdateProbe>();
    probe->onUpdate = [&] { rig.player->CrossFade("Run", 0.25f); };
    // The first step holds the weights, then 8/64 = 0.125 s is half of the 0.25 s fade. If each
    // call began the fade afresh from the current weight, Run would fall short of 0.5 here.
    rig.Steps(1 + 8, kDt);
    EXPECT_NEAR(rig.player->State("Run").weight, 0.5f, 1e-5f);
    rig.Steps(20, kDt);
    EXPECT_FLOAT_EQ(rig.player->State("Run").weight, 1.0f);
    EXPECT_FALSE(rig.player->IsPlaying("A"));
}

TEST(AnimationCrossFade, ModeDecidesWhetherOtherLayersStop) {
    for (PlayMode mode : {PlayMode::StopSameLayer, PlayMode::StopAll}) {
        Rig rig;
        rig.player->AddClip(SlideClip("A", 1.0f, 0.0f, 0.0f, WrapMode::Loop));
        rig.player->AddClip(SlideClip("B", 1.0f, 1.0f, 1.0f, WrapMode::Loop));
        rig.player->AddClip(SlideClip("Upper", 1.0f, 0.0f, 0.0f, WrapMode::Loop, ""));
        rig.player->State("Upper").layer = 1;
        rig.player->Play("A");
        rig.player->Play("Upper");
        rig.Steps(2, kDt);
        rig.player->CrossFade("B", 0.1f, mode);
        // About 0.3 s, well past the 0.1 s fade. A shares B's layer and must stop in both modes;
        // Upper, on layer 1, may stop only with StopAll.
        rig.Steps(20, kDt);
        EXPECT_FALSE(rig.player->IsPlaying("A"));
        EXPECT_EQ(rig.player->IsPlaying("Upper"), mode == PlayMode::StopSameLayer);
    }
}

TEST(AnimationLayers, HigherLayersTakeWeightFirst) {
    struct Case {
        float lowWeight, highWeight;
        bool highOnLayer1;
        float armX;  // low clip holds x = 0, high clip x = 1
    };
    // In the first row the high clip takes 0.75 on layer 1 and the low one gets the 0.25 left
    // over, so x = 0.75. In the last row the low clip holds 0 at weight 0.5 and the other half
    // comes from the rest pose at 0.5, so x = 0.25.
    for (Case c : {Case{1.0f, 0.75f, true, 0.75f}, Case{1.0f, 1.0f, true, 1.0f}, Case{1.0f, 0.25f, true, 0.25f},
                   Case{1.0f, 1.0f, false, 0.5f},      // one layer summing to 2: normalised
                   Case{0.5f, 0.0f, false, 0.25f}}) {  // weight below 1: the rest is the rest pose
        Rig rig;
        rig.arm->SetLocalPosition({0.5f, 0, 0});  // rest pose
        rig.player->AddClip(SlideClip("Low", 1.0f, 0.0f, 0.0f, WrapMode::Loop));
        rig.player->AddClip(SlideClip("High", 1.0f, 1.0f, 1.0f, WrapMode::Loop));
        AnimationState& low = rig.player->State("Low");
        AnimationState& high = rig.player->State("High");
        high.layer = c.highOnLayer1 ? 1 : 0;
        // States are switched on by hand instead of through Play, so the weights set next are the
        // ones sampled.
        low.enabled = high.enabled = true;
        low.weight = c.lowWeight;
        high.weight = c.highWeight;
        rig.Steps(1, kDt);
        SCOPED_TRACE(::testing::PrintToString(c.highWeight) + (c.highOnLayer1 ? " on layer 1" : " on layer 0"));
        EXPECT_NEAR(rig.armX(), c.armX, 1e-5f);
    }
}

TEST(AnimationLayers, ALayerThatLeavesAChildAloneTakesNoWeightFromIt) {
    Rig rig;
    rig.player->AddClip(SlideClip("Walk", 1.0f, 1.0f, 1.0f, WrapMode::Loop));
    auto turn = std::make_shared<AnimationClip>(*SlideClip("Turn", 1.0f, 0.0f, 0.0f, WrapMode::Loop).ptr);
    // With its position keys gone and one rotation key added, the copied clip turns Arm but no
    // longer says where it is.
    turn->children[0].position.keys.clear();
    turn->children[0].rotation.keys = {{0.0f, {0, 90, 0}}};
    rig.player->AddClip(Asset<AnimationClip>(turn, "@test"));
    // On a higher layer Turn would leave Walk no weight if its claim on Arm covered position too,
    // so position and rotation have to be weighed apart.
    rig.player->State("Turn").layer = 3;
    rig.player->Play("Walk");
    rig.player->Play("Turn");
    rig.Steps(1, kDt);
    EXPECT_NEAR(rig.armX(), 1.0f, 1e-5f);
    EXPECT_TRUE(rig.arm->localRotation() == Quaternion::Euler(0, 90, 0));
}

TEST(AnimationLayers, SyncedLayerKeepsOneNormalisedTime) {
    Rig rig;
    rig.player->AddClip(SlideClip("Walk", 1.0f, 0.0f, 1.0f, WrapMode::Loop));
    rig.player->AddClip(SlideClip("Run", 0.5f, 0.0f, 1.0f, WrapMode::Loop));
    AnimationState& walk = rig.player->State("Walk");
    AnimationState& run = rig.player->State("Run");
    walk.layer = run.layer = 1;
    rig.player->SyncLayer(1);
    walk.enabled = run.enabled = true;
    walk.weight = run.weight = 0.5f;
    rig.Steps(1 + 16, kDt);  // 0.25 s at the mean rate (1/1 + 1/0.5) / 2 = 1.5 passes per second
    // 0.25 s x 1.5 passes per second. Unsynced, Walk would read 0.25 and Run 0.5. The equal
    // weights make the common rate a plain mean.
    EXPECT_NEAR(walk.normalizedTime(), 0.375f, 1e-5f);
    EXPECT_NEAR(run.normalizedTime(), 0.375f, 1e-5f);
}

// Callers that keep their states play and fade by state: every frame of weights and pose matches the call
// by name.
TEST(AnimationCrossFade, ByStateMatchesByName) {
    enum class Call { CrossFade, CrossFadeStopAll, Blend, BlendOut, Play, PlayStopAll, PlayAfterFade };
    for (Call call : {Call::CrossFade, Call::CrossFadeStopAll, Call::Blend, Call::BlendOut, Call::Play,
                      Call::PlayStopAll, Call::PlayAfterFade}) {
        SCOPED_TRACE(static_cast<int>(call));
        // Two rigs with the same setup and the same steps; the one difference is how the calls
        // name their state.
        Rig byName, byState;
        for (Rig* r : {&byName, &byState}) {
            r->player->AddClip(SlideClip("A", 1.0f, 0.0f, 0.0f, WrapMode::Loop));
            r->player->AddClip(SlideClip("B", 1.0f, 1.0f, 1.0f, WrapMode::Loop));
            r->player->Play("A");
            // Brings B to full weight at once, so something is left playing while A is blended
            // out.
            if (call == Call::BlendOut) r->player->Blend("B", 1.0f, 0.0f);
            if (call == Call::PlayAfterFade) r->player->CrossFade("B", 0.5f);
            r->Steps(2, kDt);
        }
        // Fetched once and used for all 24 frames, as a caller that keeps its states would do.
        AnimationState& b = byState.player->State("B");
        AnimationState& a = byState.player->State("A");
        // The call is repeated before each step, so a running fade must carry on in the same way
        // by either route.
        for (int frame = 0; frame < 24; ++frame) {
            switch (call) {
                case Call::CrossFade:
                    byName.player->CrossFade("B", 0.2f);
                    EXPECT_TRUE(byState.player->CrossFade(b, 0.2f));
                    break;
                case Call::CrossFadeStopAll:
                    byName.player->CrossFade("B", 0.1f, PlayMode::StopAll);
                    EXPECT_TRUE(byState.player->CrossFade(b, 0.1f, PlayMode::StopAll));
                    break;
                case Call::Blend:
                    byName.player->Blend("B", 0.6f, 0.25f);
                    EXPECT_TRUE(byState.player->Blend(b, 0.6f, 0.25f));
                    break;
                case Call::BlendOut:
                    byName.player->Blend("A", 0.0f, 0.3f);
                    EXPECT_TRUE(byState.player->Blend(a, 0.0f, 0.3f));
                    break;
                case Call::Play:
                    byName.player->Play("B");
                    EXPECT_TRUE(byState.player->Play(b));
                    break;
                case Call::PlayStopAll:
                    byName.player->Play("B", PlayMode::StopAll);
                    EXPECT_TRUE(byState.player->Play(b, PlayMode::StopAll));
                    break;
                case Call::PlayAfterFade:  // halfway through a fade to B, A is played again
                    if (frame < 12) break;
                    byName.player->Play("A");
                    EXPECT_TRUE(byState.player->Play(a));
                    break;
            }
            byName.Steps(1, kDt);
            byState.Steps(1, kDt);
            // Compared for exact equality: both routes must do the same arithmetic, not merely end
            // up close.
            EXPECT_EQ(byState.player->State("A").weight, byName.player->State("A").weight) << frame;
            EXPECT_EQ(byState.player->State("B").weight, byName.player->State("B").weight) << frame;
            EXPECT_EQ(byState.player->IsPlaying("A"), byName.player->IsPlaying("A")) << frame;
            EXPECT_EQ(byState.armX(), byName.armX()) << frame;
        }
        // Two rigs that both did nothing would agree as well, so the state the calls favour must
        // also have gained more than half the weight.
        const char* ahead = call == Call::PlayAfterFade ? "A" : "B";
        EXPECT_GT(byState.player->State(ahead).weight, 0.5f);
    }
}

// The stand-in state handed out for a missing name is refused and changes nothing.
TEST(AnimationCrossFade, TheStandInStateIsRefused) {
    Rig rig;
    rig.player->AddClip(SlideClip("A", 1.0f, 0.5f, 0.5f, WrapMode::Loop));
    rig.player->Play("A");
    // Keeps the line about the missing state out of the test output.
    auto previous = SetLogCapture([](std::string_view) {});
    AnimationState& missing = rig.player->State("nothing");
    EXPECT_FALSE(rig.player->CrossFade(missing, 0.2f));
    EXPECT_FALSE(rig.player->Blend(missing, 1.0f, 0.2f));
    EXPECT_FALSE(rig.player->Play(missing));
    SetLogCapture(previous);
    rig.Steps(10, kDt);
    EXPECT_FALSE(missing.enabled);
    EXPECT_TRUE(rig.player->IsPlaying("A"));
    EXPECT_FLOAT_EQ(rig.player->State("A").weight, 1.0f);
    EXPECT_NEAR(rig.armX(), 0.5f, 1e-5f);
}

// A state's name and clip are kept apart from it: names read back, a replaced clip keeps the state and its
// name, the default clip follows the replaced one, and twenty states later the first ones stand unmoved.
TEST(AnimationPlayer, StatesKeepTheirNamesAndClipsWhereverTheyAreKept) {
    Rig rig;
    rig.player->AddClip(SlideClip("walk", 1.0f, 0.0f, 1.0f));
    // The second argument names the state apart from its clip, so two clips both called "walk" can
    // live side by side.
    rig.player->AddClip(SlideClip("walk", 2.0f, 0.0f, 1.0f), "stroll");
    AnimationState* walk = rig.player->FindState("walk");
    AnimationState* stroll = rig.player->FindState("stroll");
    ASSERT_TRUE(walk && stroll);
    EXPECT_EQ(walk->name(), "walk");
    EXPECT_EQ(stroll->name(), "stroll");
    EXPECT_FLOAT_EQ(stroll->length(), 2.0f);

    rig.player->AddClip(SlideClip("walk", 0.5f, 0.0f, 1.0f));  // replaces the clip of "walk"
    // The same address as before: callers may keep the pointer across a change of clip, and it
    // then reads the new length.
    EXPECT_EQ(rig.player->FindState("walk"), walk);
    EXPECT_EQ(walk->name(), "walk");
    EXPECT_FLOAT_EQ(walk->length(), 0.5f);
    ASSERT_TRUE(rig.player->SetDefaultClip("walk"));
    EXPECT_EQ(rig.player->clip.get(), walk->clip());
    EXPECT_FLOAT_EQ(rig.player->clip->length, 0.5f);

    // Adding many states must not move the first ones, because the pointers taken above are still
    // in use.
    for (int i = 0; i < 20; ++i) rig.player->AddClip(SlideClip("extra" + std::to_string(i), 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(rig.player->FindState("walk"), walk);
    EXPECT_EQ(rig.player->FindState("extra19")->name(), "extra19");
    EXPECT_EQ(walk->name(), "walk");
    EXPECT_EQ(stroll->name(), "stroll");
    EXPECT_FLOAT_EQ(walk->length(), 0.5f);
    ASSERT_TRUE(rig.player->Play(*walk));
    rig.Steps(9, kDt);  // 8 x 1/64 s into a half-second slide
    EXPECT_NEAR(rig.armX(), 0.25f, 1e-5f);
}

TEST(AnimationPlayer, MissingStateIsReportedOnceAndHarmless) {
    Rig rig;
    rig.player->AddClip(SlideClip("walk", 1.0f, 0.0f, 1.0f));
    std::vector<std::string> lines;
    auto previous = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    rig.player->State("run").speed = 1.3f;
    rig.player->State("run").speed = 0.0f;
    EXPECT_FALSE(rig.player->Play("run"));
    EXPECT_FALSE(rig.player->CrossFade("run"));
    EXPECT_FALSE(rig.player->IsPlaying("run"));
    EXPECT_EQ(rig.player->FindState("run"), nullptr);
    // Run while the capture is still set, so a line logged from the animation phase would be
    // counted too.
    rig.Steps(3, kDt);
    SetLogCapture(previous);
    // One line for all the calls above, naming both the missing state and the object that lacks
    // it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'run'"), std::string::npos);
    EXPECT_NE(lines[0].find("'Rig'"), std::string::npos);
    EXPECT_FLOAT_EQ(rig.armX(), 0.0f);
}

TEST(AnimationPlayer, PlaysTheDefaultClipWhenEnabledAndNotWhenDisabled) {
    Rig rig;
    rig.player->enabled = false;
    rig.player->clip = SlideClip("Idle", 1.0f, 0.0f, 1.0f, WrapMode::Loop);
    rig.player->AddClip(rig.player->clip);
    rig.player->playAutomatically = true;
    rig.Steps(5, kDt);
    EXPECT_FALSE(rig.player->isPlaying());
    rig.player->enabled = true;
    // Read before any step: enabling the player has to start the default clip at once.
    EXPECT_TRUE(rig.player->IsPlaying("Idle"));
    rig.Steps(1 + 16, kDt);
    EXPECT_NEAR(rig.armX(), 0.25f, 1e-5f);
    rig.root->SetActive(false);
    rig.Steps(16, kDt);
    // An inactive object's animation waits where it was: the 16 steps add nothing to the 0.25 s,
    // and the state is not rewound.
    EXPECT_NEAR(rig.player->State("Idle").time, 0.25f, 1e-6f);
}

TEST(AnimationPlayer, PlayOnAPlayingStateGoesOnAndAfterStopRestarts) {
    Rig rig;
    rig.player->AddClip(SlideClip("Slide", 1.0f, 0.0f, 1.0f, WrapMode::Loop));
    rig.player->Play("Slide");
    rig.Steps(1 + 8, kDt);
    rig.player->Play("Slide");
    rig.Steps(8, kDt);
    // 8 frames before the second Play and 8 after it; a rewind at that call would leave fewer.
    EXPECT_FLOAT_EQ(rig.player->State("Slide").time, 16 * kDt);
    rig.player->Stop();
    rig.player->Play("Slide");
    rig.Steps(1, kDt);
    // Stop rewinds, so the first step after the new Play samples the start again.
    EXPECT_FLOAT_EQ(rig.player->State("Slide").time, 0.0f);
}

// Playing one state stops and rewinds the others of its layer whatever they were doing: playing, fading
// out, or stopped at the end of a Once pass (normalised time 1 until then); one at rest stays at rest.
TEST(AnimationPlayer, PlayRewindsEveryOtherStateOfItsLayer) {
    Rig rig;
    rig.player->AddClip(SlideClip("Once", 1.0f, 0.0f, 1.0f, WrapMode::Once));
    rig.player->AddClip(SlideClip("Fading", 1.0f, 0.0f, 1.0f, WrapMode::Loop));
    rig.player->AddClip(SlideClip("Rest", 1.0f, 0.0f, 1.0f, WrapMode::Loop));
    rig.player->AddClip(SlideClip("Next", 1.0f, 0.0f, 1.0f, WrapMode::Loop));
    rig.player->Play("Once");
    // 70/64 s is about 1.09 s, so Once has ended and reads 1 until something rewinds it.
    rig.Steps(1 + 70, kDt);  // past its 1 s end
    ASSERT_FALSE(rig.player->IsPlaying("Once"));
    EXPECT_FLOAT_EQ(rig.player->State("Once").normalizedTime(), 1.0f);
    rig.player->Blend("Fading", 1.0f, 0.0f);
    rig.Steps(4, kDt);
    // Over 1 s, which is 64 frames, so after the 4 steps below the state is still fading out and
    // counts as playing.
    rig.player->Blend("Fading", 0.0f, 1.0f);
    rig.Steps(4, kDt);
    ASSERT_TRUE(rig.player->IsPlaying("Fading"));
    rig.player->Play("Next");
    // Checked before another step, so the stop and the rewind must happen inside Play itself and
    // not in the next animation phase.
    for (const char* name : {"Once", "Fading", "Rest"}) {
        const AnimationState& s = rig.player->State(name);
        EXPECT_FALSE(s.enabled) << name;
        EXPECT_EQ(s.time, 0.0f) << name;
    }
    rig.Steps(8, kDt);
    EXPECT_FALSE(rig.player->IsPlaying("Fading"));
    EXPECT_TRUE(rig.player->IsPlaying("Next"));
    EXPECT_FLOAT_EQ(rig.player->State("Next").time, 7 * kDt);
}

TEST(AnimationPlayer, WrapModeOfThePlayerReachesEveryState) {
    Rig rig;
    rig.player->AddClip(SlideClip("idle", 0.5f, 0.0f, 1.0f));
    rig.player->AddClip(SlideClip("attack", 0.5f, 0.0f, 1.0f));
    rig.player->SetWrapMode(WrapMode::Loop);
    // Must come after SetWrapMode, which writes to every state already added and would overwrite
    // it.
    rig.player->State("attack").wrapMode = WrapMode::Once;
    rig.player->Play("idle");
    rig.player->Play("attack", PlayMode::StopAll);
    rig.player->Play("idle");
    // Until now both states shared a layer and each Play stopped the other. On its own layer,
    // attack can run while idle goes on.
    rig.player->State("attack").layer = 2;
    rig.player->Play("attack");
    // 59/64 s is past the 0.5 s clips: the Once attack has ended, while the looping idle still
    // plays.
    rig.Steps(60, kDt);
    EXPECT_TRUE(rig.player->IsPlaying("idle"));
    EXPECT_FALSE(rig.player->IsPlaying("attack"));
}

// The player keeps its joints' pointers between removals: a joint that goes is dropped, the rest play on.
TEST(AnimationPlayer, AJointRemovedMidPlayIsLeftOutAndTheOthersPlayOn) {
    Rig rig;
    GameObject* leg = rig.engine.CreateGameObject("Leg", rig.root->transform());
    Asset<AnimationClip> clip = SlideClip("walk", 1.0f, 0.0f, 1.0f, WrapMode::Loop);
    // A copy, so giving it another path leaves Arm's curves alone. It is added before the clip
    // goes to the player, and one clip then drives both children.
    ChildCurves legCurves = clip->children[0];
    legCurves.path = "Leg";
    clip.ptr->children.push_back(legCurves);
    rig.player->AddClip(clip);
    rig.player->Play("walk");
    rig.Steps(16, kDt);
    EXPECT_GT(leg->transform()->localPosition().x, 0.0f);
    const float before = rig.armX();
    rig.engine.Destroy(leg);
    rig.Steps(1, kDt);
    // A new child made after the removal; curves meant for Leg must not reach it through a pointer
    // kept from before.
    GameObject* later = rig.engine.CreateGameObject("Later", rig.root->transform());
    rig.Steps(16, kDt);
    // In all 33 steps have run, 32/64 = 0.5 s of a 1 s loop, so the arm has not wrapped and a
    // larger x means it went on moving.
    EXPECT_GT(rig.armX(), before);
    EXPECT_FLOAT_EQ(later->transform()->localPosition().x, 0.0f);
}

}  // namespace
}  // namespace tg
