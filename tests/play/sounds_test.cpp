/*
 * Steps a game fixture frame by frame to check the ambience loops and the emitters that play one
 * of several clips. For the loops, the tests write the cycle's clock directly, run a frame and
 * read which sound objects are active, so a window can be reached without playing up to it. A time
 * scale of 0 keeps that clock at the exact value set, while one test lets it run at several frame
 * times. The emitter tests set the stored sound switch first, then build an emitter and look at
 * its audio source.
 */
#include "play/sounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_fixture.h"
#include "play/3d_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace game {
namespace {

class SoundsTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int i = 0; i < 5; ++i) objs[i] = Make("sound" + std::to_string(i));
        sounds = Make("Ambience")->AddComponent<Sounds>();
        sounds->sound = objs[0];
        sounds->sound1 = objs[1];
        sounds->sound2 = objs[2];
        sounds->sound3 = objs[3];
        sounds->soundMenu = objs[4];
        Step();  // first run
    }
    // One digit per loop in the order of objs, 1 for active: "0101" means sound1 and sound3 alone.
    // The menu sound in objs[4] is left out and checked by itself.
    std::string Pattern() const {
        std::string s;
        for (int i = 0; i < 4; ++i) s += objs[i]->activeSelf() ? '1' : '0';
        return s;
    }
    tg::GameObject* objs[5] = {};
    Sounds* sounds = nullptr;
};

TEST_F(SoundsTest, TheCycleSwitchesInItsWindowsAndHoldsInTheGaps) {
    EXPECT_EQ(Pattern(), "1000");
    EXPECT_FALSE(objs[4]->activeSelf());
    struct Case {
        float t;              // soundTime before the frame
        const char* pattern;  // sound, sound1, sound2, sound3 after it; "" = unchanged
    };
    // The rows build on each other and must stay in order of time, since an empty pattern stands
    // for whatever the row before left: 10.5 gives "1100", 10.55 lies in a gap and keeps it, and
    // 10.6 gives "0010".
    const Case cases[] = {
        {4.9f, ""},   {5.0f, "1100"},  {10.5f, "1100"}, {10.55f, ""}, {10.6f, "0010"}, {15.5f, "0010"},
        {15.55f, ""}, {15.6f, "0101"}, {22.5f, "0101"}, {22.55f, ""},
    };
    for (const Case& c : cases) {
        const std::string before = Pattern();
        time().timeScale = 0.0f;  // the frame adds nothing: t is exactly the value set
        sounds->soundTime = c.t;
        Step();
        EXPECT_EQ(Pattern(), *c.pattern ? std::string(c.pattern) : before) << "t=" << c.t;
    }
    time().timeScale = 1.0f;
}

TEST_F(SoundsTest, TheLastWindowTurnsTheFirstLoopOnAndStartsTheCycleAgain) {
    // A frame at 15.6 first sets "0101". The one at 22.6 then only adds the first loop, which
    // makes "1101", and puts the clock back to 0.
    sounds->soundTime = 15.6f;
    time().timeScale = 0.0f;
    Step();
    sounds->soundTime = 22.6f;
    Step();
    EXPECT_EQ(Pattern(), "1101");  // sound on, the others unchanged
    EXPECT_FLOAT_EQ(sounds->soundTime, 0.0f);
}

// Game time runs the cycle, so every frame time reaches each window at the same game time (within a frame).
TEST_F(SoundsTest, TheCycleFollowsGameTimeAtEveryFrameRate) {
    for (float dt : {1.0f / 60, 1.0f / 30, 1.0f / 10, 1.0f / 4}) {
        Step(1, dt);
        // Puts the start of the cycle back by hand. The round before ended on "0010", and with
        // that still in place the loop below would stop at once with no time elapsed.
        sounds->soundTime = 0.0f;
        objs[0]->SetActive(true);
        for (int i = 1; i < 4; ++i) objs[i]->SetActive(false);
        float elapsed = 0.0f;
        // The limit of 40 s ends the loop if the window is never reached, and the check after it
        // then fails.
        while (Pattern() != "0010" && elapsed < 40.0f) {
            Step(1, dt);
            elapsed += dt;
        }
        // A switch can show only once a frame has run, so it may come up to one frame late: in
        // steps of 0.25 s the first time past 10.6 is 10.75. The extra 1e-3 covers rounding in the
        // summed floats.
        EXPECT_NEAR(elapsed, 10.6f, dt + 1e-3f) << "dt=" << dt;
    }
}

TEST_F(SoundsTest, WithoutALevelControllerTheHurryUpSoundNeverStarts) {
    Step(120);
    EXPECT_FALSE(objs[4]->activeSelf());
    EXPECT_EQ(Sounds::HurryUpThreshold("TimerClass3"), 25.0f);
    EXPECT_EQ(Sounds::HurryUpThreshold("TimerClass8"), 45.0f);
    EXPECT_LT(Sounds::HurryUpThreshold("TimerClass2"), 0.0f);
}

class Emitter3dTest : public testing::GameFixture {
protected:
    // The zero samples give the clip a length without a sound file, and the name tells later which
    // clip was picked.
    static tg::Asset<tg::AudioClip> Clip(const std::string& name) {
        auto c = std::make_shared<tg::AudioClip>();
        c->name = name;
        c->samples.assign(44100, 0.0f);
        return {c, "@test/" + name};
    }
    tg::AudioSource* MakeEmitter() {
        tg::GameObject* obj = Make("Bird call");
        auto* source = obj->AddComponent<tg::AudioSource>();
        // Turned off so that only the emitter can start the source; otherwise isPlaying would say
        // nothing about the switch.
        source->playOnAwake = false;
        auto* emitter = obj->AddComponent<_3dSound>();
        emitter->sounds = {Clip("a"), Clip("b"), Clip("c")};
        return source;
    }
};

TEST_F(Emitter3dTest, PlaysOneOfItsClipsOnlyWhenTheSoundSwitchIsExactlyTrue) {
    struct Case {
        const char* soundOn;
        bool plays;
    };
    for (const Case& c : {Case{"True", true}, Case{"", false}, Case{"False", false}, Case{"true", false}}) {
        store().SetString("SoundOn", c.soundOn);
        // Made after the switch is stored, and new for each case. Emitters of earlier cases stay
        // in the scene, but only this source is looked at.
        tg::AudioSource* source = MakeEmitter();
        Step(2);
        // A clip is picked even with the switch off; only the playing depends on it. Which of the
        // three it is may vary, so any of them will do.
        ASSERT_TRUE(source->clip) << c.soundOn;
        const std::string& picked = source->clip->name;
        EXPECT_TRUE(picked == "a" || picked == "b" || picked == "c");
        EXPECT_EQ(source->isPlaying(), c.plays) << "SoundOn=" << c.soundOn;
    }
}

TEST_F(Emitter3dTest, AnEmitterWithoutClipsOrSourceDoesNothing) {
    store().SetString("SoundOn", "True");
    tg::GameObject* obj = Make("Empty");
    auto* source = obj->AddComponent<tg::AudioSource>();
    source->playOnAwake = false;
    obj->AddComponent<_3dSound>();
    // The first object has a source but no clips, this one a clip but no source. With no source to
    // look at, all it has to do is get through the two frames.
    Make("No source")->AddComponent<_3dSound>()->sounds = {Clip("a")};
    Step(2);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace game
