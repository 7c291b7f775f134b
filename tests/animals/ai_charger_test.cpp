/*
 * Steps a charging animal against a tagged player and checks its chase, halt and strike. The
 * distances drive everything: it ignores a player at 15 m, takes up the chase at 9 m, keeps it at
 * 15 m and drops it past 20 m, halts at 4 m and strikes within 3 m. Strikes arrive by method name
 * at a recorder on the player, which notes amount and game time. The player is usually made before
 * the charger, and the fixture's pointers refer to the latest of each.
 */
#include "animals/ai_charger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animal_test_support.h"
#include "game_fixture.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

using tg::Vector3;

// Stands in for whatever answers the strike on the player's side: records each "PlayerDamage".
class DamageRecorder : public tg::Behaviour {
public:
    // Filled in step with times: entry i of both belongs to the same strike.
    std::vector<float> amounts;
    std::vector<float> times;
    // Strikes are sent by name, so the method must be registered under exactly this one to receive
    // them.
    void methods(tg::Methods& m) override { m("PlayerDamage", &DamageRecorder::PlayerDamage); }
    void PlayerDamage(float amount) {
        amounts.push_back(amount);
        times.push_back(Time().time);
    }
};

class ChargerTest : public testing::GameFixture {
protected:
    tg::GameObject* Player(Vector3 at) {
        tg::GameObject* p = Make("Player");
        p->SetTag("Player");
        p->transform()->SetPosition(at);
        recorder = p->AddComponent<DamageRecorder>();
        return p;
    }
    AI* Charger(float volume = 1.0f) {
        tg::GameObject* a = Make("Boar");
        animator = a->AddComponent<tg::AnimationPlayer>();
        for (const char* c : {"idle", "walk", "attack"}) animator->AddClip(testing::MakeClip(c));
        source = a->AddComponent<tg::AudioSource>();
        // Off, so that a playing source can only mean the strike started it.
        source->playOnAwake = false;
        source->volume = volume;
        auto* ai = a->AddComponent<AI>();
        ai->anim = a;
        auto clip = std::make_shared<tg::AudioClip>();
        clip->sampleRate = 22050;
        // One second of sound at 22050 samples a second, long enough to be still playing when a
        // test looks a few frames after the strike.
        clip->samples.assign(22050, 0.5f);
        ai->attack = tg::Asset<tg::AudioClip>(clip, "sounds/grunt");
        ai->Awake();  // again, with its animation object set
        return ai;
    }
    float Distance(AI* ai, tg::GameObject* p) {
        // Measured in all three dimensions, so a difference in height counts too.
        return Vector3::Distance(ai->transform()->position(), p->transform()->position());
    }
    DamageRecorder* recorder = nullptr;
    tg::AnimationPlayer* animator = nullptr;
    tg::AudioSource* source = nullptr;
};

TEST_F(ChargerTest, IgnoresAHunterBeyondChaseRangeAndChasesOneWhoCameCloserUntilPastGiveUp) {
    tg::GameObject* p = Player({0, 0, 15});
    AI* ai = Charger();
    Step(60);
    EXPECT_FALSE(ai->chasing);
    EXPECT_EQ(ai->transform()->position(), Vector3{});
    EXPECT_TRUE(animator->IsPlaying("idle"));

    p->transform()->SetPosition({0, 0, 9});
    Step();
    EXPECT_TRUE(ai->chasing);
    // Backing off to 15 m does not end the chase; past 20 m does.
    p->transform()->SetPosition(ai->transform()->position() + Vector3{0, 0, 15});
    Step(10);
    EXPECT_TRUE(ai->chasing);
    // Placed relative to where the animal stands now, as it has been running after the player; a
    // fixed point would not give a known gap.
    p->transform()->SetPosition(ai->transform()->position() + Vector3{0, 0, 25});
    Step(2);
    EXPECT_FALSE(ai->chasing);
}

class ChargerFrameTest : public ChargerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ChargerFrameTest, ChargesStopsShortAndStrikesNoMoreOftenThanItsRepeatTime) {
    const float dt = GetParam();
    // The start is sqrt(36 + 9 + 36) = 9 m away, near enough for the chase to begin.
    tg::GameObject* p = Player({6, 3, 6});  // above it: counts in the distance, not in its pitch
    AI* ai = Charger();
    ai->transform()->SetRotation(tg::Quaternion::Euler(0, 180, 0));  // facing away at first
    // Six seconds of game time whatever the frame time: about 360, 90 or 60 frames.
    Step(static_cast<int>(6.0f / dt), dt);
    EXPECT_TRUE(ai->chasing);
    EXPECT_NEAR(Distance(ai, p), 4.0f, 0.15f);
    // It may stop a little outside 4 m but must not overshoot inward, so the lower bound allows
    // only for rounding.
    EXPECT_GE(Distance(ai, p), 4.0f - 1e-3f);
    EXPECT_NEAR(ai->transform()->rotation().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(ai->transform()->rotation().eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_TRUE(animator->IsPlaying("idle"));
    EXPECT_TRUE(recorder->amounts.empty());  // 4 m is outside its 3 m strike

    // The hunter steps within 3 m: the first strike at once, then one per 1.5 s of game time.
    const Vector3 toward = (ai->transform()->position() - p->transform()->position()).normalized();
    // Moves the player 1.5 m along the line between them, leaving about 2.5 m, inside the strike
    // distance.
    p->transform()->SetPosition(p->transform()->position() + toward * 1.5f);
    Step(static_cast<int>(5.0f / dt), dt);
    // Strikes at 0, 1.5, 3 and 4.5 s make four at most. Each waits for a whole frame, so with long
    // frames they can drift later, and three are accepted.
    ASSERT_GE(recorder->amounts.size(), 3u);
    EXPECT_LE(recorder->amounts.size(), 4u);
    for (size_t i = 1; i < recorder->times.size(); ++i)
        EXPECT_GE(recorder->times[i] - recorder->times[i - 1], 1.5f - 1e-4f);
    EXPECT_EQ(recorder->amounts.front(), 5.0f);
    EXPECT_EQ(ai->strikes(), static_cast<int>(recorder->amounts.size()));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ChargerFrameTest, ::testing::Values(1.0f / 60, 1.0f / 15, 1.0f / 10));

TEST_F(ChargerTest, AtExactlyTheHaltDistanceItStillAdvances) {
    tg::GameObject* p = Player({0, 0, 4});
    AI* ai = Charger();
    // Puts it in the chase beforehand, so the single frame below tests only the comparison at the
    // 4 m limit: equal still means walk.
    ai->chasing = true;
    Step();
    EXPECT_GE(ai->moveSpeed, 4);
    EXPECT_LE(ai->moveSpeed, 5);
    EXPECT_TRUE(animator->IsPlaying("walk"));
    (void)p;
}

TEST_F(ChargerTest, ASilentSourceKeepsTheStrikeSilent) {
    for (float volume : {0.0f, 0.5f}) {
        Player({0, 0, 2});
        AI* ai = Charger(volume);
        Step(3);
        ASSERT_EQ(ai->strikes(), 1);
        // The strike itself is counted at either volume; only the sound depends on the source
        // being audible.
        EXPECT_EQ(source->isPlaying(), volume > 0.0f) << volume;
        engine().Destroy(ai->gameObject());
        // Both must go before the next round, or the new animal could find the old player.
        engine().Destroy(recorder->gameObject());
        Step();
    }
}

TEST_F(ChargerTest, WithoutAHunterItStandsIdleQuietly) {
    // Started before the animal is made, so a complaint about the missing player during its set-up
    // would be caught as well.
    testing::LogRecorder log;
    AI* ai = Charger();
    Step(120);
    EXPECT_FALSE(ai->chasing);
    EXPECT_EQ(ai->transform()->position(), Vector3{});
    EXPECT_TRUE(animator->IsPlaying("idle"));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace game
