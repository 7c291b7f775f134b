/*
 * Checks when sources play, how far they get and how loud they are heard, by stepping an engine
 * with a fixed frame time and reading the state back, with no need for real sound. AudioSource
 * starts the voices, AudioListener holds the volume and pause for an engine, and AudioSystem ties
 * them together and picks the listener that hears. A voice spends the first step after its start
 * at time 0, so most step counts here carry one extra frame.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tg {
namespace {

// A power of two, so frame times add up without rounding error and the counts below come out
// exact.
constexpr float kDt = 1.0f / 64.0f;

// A clip of `seconds` at 1000 frames per second (content does not matter to the state under test).
Asset<AudioClip> Tone(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = 1000;
    // Half a second gives 500 samples; rounding instead of truncating keeps a product just under a
    // whole number from losing one.
    c->samples.assign(static_cast<size_t>(std::lround(seconds * 1000)), 0.25f);
    return Asset<AudioClip>(c, "@test");
}

// An engine with one listener and one source on separate objects, so a test can move or switch off
// either alone. The raw pointers belong to the engine and live as long as the scene.
struct Scene {
    Engine engine;
    GameObject* ears = nullptr;
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
    Scene() {
        ears = engine.CreateGameObject("Camera");
        ears->AddComponent<AudioListener>();
        speaker = engine.CreateGameObject("Speaker");
        source = speaker->AddComponent<AudioSource>();
        // Turned off so that sound starts only when a test asks for it.
        source->playOnAwake = false;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // Frames stepped until the source falls silent (a voice first moves on in the frame after it starts).
    int FramesUntilSilent() {
        int n = 0;
        // The limit makes a voice that never ends fail the count instead of hanging the test.
        while (source->isPlaying() && n < 10000) {
            engine.Step(kDt);
            ++n;
        }
        return n;
    }
};

TEST(AudioSource, PlaybackRunsOnRealTimeTimesPitch) {
    struct Case {
        float pitch, timeScale;
        int frames;  // 1 starting frame + 0.5 s / (dt x pitch)
    };
    // Half a second is 32 frames at pitch 1, 64 at pitch 0.5 and 16 at pitch 2, each plus the
    // starting frame. Time scales of 0 and 0.2 change nothing, so sound goes on while the game is
    // frozen or slowed.
    for (Case c : {Case{1.0f, 1.0f, 33}, Case{0.5f, 1.0f, 65}, Case{2.0f, 1.0f, 17}, Case{1.0f, 0.0f, 33},
                   Case{0.5f, 0.2f, 65}}) {
        SCOPED_TRACE(::testing::PrintToString(c.pitch) + " at time scale " + ::testing::PrintToString(c.timeScale));
        Scene s;
        s.engine.time().timeScale = c.timeScale;
        s.source->pitch = c.pitch;
        s.source->PlayOneShot(Tone(0.5f));
        EXPECT_TRUE(s.source->isPlaying());
        EXPECT_EQ(s.FramesUntilSilent(), c.frames);
    }
}

TEST(AudioSource, LoopWrapsAndPlayRestarts) {
    Scene s;
    s.source->clip = Tone(0.25f);
    s.source->loop = true;
    s.source->Play();
    s.Steps(1 + 20);  // 20/64 s = 0.3125 s: one pass and 0.0625 s
    EXPECT_TRUE(s.source->isPlaying());
    EXPECT_NEAR(s.source->time(), 0.0625f, 1e-5f);
    // Play on a sounding source goes back to the beginning, and the next step only starts the
    // voice, so time reads 0.
    s.source->Play();
    s.Steps(1);
    EXPECT_FLOAT_EQ(s.source->time(), 0.0f);
    s.source->loop = false;
    // 16 frames are 0.25 s, exactly the clip's length, so without the loop the voice is finished.
    s.Steps(16);
    EXPECT_FALSE(s.source->isPlaying());
}

TEST(AudioSource, DoesNotPlayWhileSwitchedOff) {
    enum class Off { Component, Object, Parent };
    // Each way of switching off is tried before and during playback. The speaker hangs under a
    // holder so that an inactive parent must silence it too.
    for (Off off : {Off::Component, Off::Object, Off::Parent}) {
        for (bool whilePlaying : {false, true}) {
            SCOPED_TRACE(::testing::PrintToString(static_cast<int>(off)) + (whilePlaying ? " while playing" : ""));
            Scene s;
            GameObject* parent = s.engine.CreateGameObject("Holder");
            s.speaker->transform()->SetParent(parent->transform());
            s.source->clip = Tone(1.0f);
            auto switchOff = [&] {
                if (off == Off::Component) s.source->enabled = false;
                else if (off == Off::Object) s.speaker->SetActive(false);
                else parent->SetActive(false);
            };
            std::vector<std::string> lines;
            auto previous = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
            if (whilePlaying) {
                s.source->Play();
                s.Steps(3);
                ASSERT_TRUE(s.source->isPlaying());
                switchOff();
                // Checked before any step: switching off takes effect at once, not in the next
                // frame.
                EXPECT_FALSE(s.source->isPlaying());
            } else {
                switchOff();
                s.source->Play();
                // This second refused call must add no line to the log.
                s.source->PlayOneShot(Tone(0.1f));
                EXPECT_FALSE(s.source->isPlaying());
                EXPECT_EQ(lines.size(), 1u);  // said once, not per call
            }
            s.Steps(3);
            EXPECT_FALSE(s.source->isPlaying());
            EXPECT_FLOAT_EQ(s.source->heardVolume(), 0.0f);
            // The capture writes to a vector that ends with this pass of the loop, so it must not
            // outlive it.
            SetLogCapture(previous);
        }
    }
}

TEST(AudioSource, PlayOnAwakePlaysEachTimeItGoesLive) {
    Scene s;
    // The object is inactive before the first step, so playOnAwake has nothing to start until it
    // goes live.
    s.speaker->SetActive(false);
    s.source->clip = Tone(1.0f);
    s.source->playOnAwake = true;
    s.Steps(2);
    EXPECT_FALSE(s.source->isPlaying());
    s.speaker->SetActive(true);
    // The sound starts inside SetActive, without waiting for a step.
    EXPECT_TRUE(s.source->isPlaying());
    s.Steps(10);
    // Off and on again after ten frames starts the clip anew instead of resuming it, so its time
    // is back at 0.
    s.speaker->SetActive(false);
    s.speaker->SetActive(true);
    s.Steps(1);
    EXPECT_FLOAT_EQ(s.source->time(), 0.0f);
}

TEST(AudioListener, GlobalVolumeScalesEverythingHeard) {
    struct Case {
        float sourceVolume, oneShotScale, listenerVolume, heard;
    };
    // The three factors multiply, as in 0.8 x 0.5 x 0.5 = 0.2, and a one-shot scale of 4 can lift
    // a source volume of 0.25 back to 1.
    for (Case c : {Case{1.0f, 1.0f, 1.0f, 1.0f}, Case{0.5f, 1.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 0.0f, 0.0f},
                   Case{0.8f, 0.5f, 0.5f, 0.2f}, Case{0.25f, 4.0f, 1.0f, 1.0f},
                   Case{0.0f, INFINITY, 1.0f, 1.0f},   // 1 / volume with volume 0: full loudness
                   Case{1.0f, 1.0f, 3.0f, 1.0f}}) {    // clamped to 1
        Scene s;
        s.source->volume = c.sourceVolume;
        AudioListener::SetVolume(s.engine, c.listenerVolume);
        s.source->PlayOneShot(Tone(1.0f), c.oneShotScale);
        s.Steps(2);
        EXPECT_NEAR(s.source->heardVolume(), c.heard, 1e-6f)
            << c.sourceVolume << " x " << c.oneShotScale << " at listener volume " << c.listenerVolume;
    }
    // Volume belongs to an engine, so a new one starts at 1 whatever was set on the others.
    Engine fresh;
    EXPECT_FLOAT_EQ(AudioListener::volume(fresh), 1.0f);
}

TEST(AudioListener, DistanceFadesPlacedSourcesOnly) {
    struct Case {
        float blend, distance, heard;  // min distance 2, max 20
    };
    // A fully placed source fades as minimum distance over distance: 2 / 10 = 0.2 at 10 m. Nearer
    // than 2 m it stays at 1, and beyond 20 m it fades no further, 2 / 20 = 0.1. The blend mixes
    // this with full loudness, so 0.5 at 10 m gives (1 + 0.2) / 2 = 0.6.
    for (Case c : {Case{1.0f, 1.0f, 1.0f}, Case{1.0f, 10.0f, 0.2f}, Case{1.0f, 100.0f, 0.1f},
                   Case{0.0f, 100.0f, 1.0f}, Case{0.5f, 10.0f, 0.6f}}) {
        Scene s;
        s.source->spatialBlend = c.blend;
        s.source->minDistance = 2.0f;
        s.source->maxDistance = 20.0f;
        s.speaker->transform()->SetPosition({0, 0, c.distance});
        s.source->PlayOneShot(Tone(1.0f));
        s.Steps(2);
        EXPECT_NEAR(s.source->heardVolume(), c.heard, 1e-5f) << c.blend << " at " << c.distance << " m";
    }
}

TEST(AudioListener, LastLiveListenerHearsAndNoneMeansSilence) {
    Scene s;
    GameObject* actionCam = s.engine.CreateGameObject("ActionCam");
    auto* second = actionCam->AddComponent<AudioListener>();
    AudioSystem& audio = AudioSystem::Of(s.engine);
    // The listener added last wins while it is live; switching it off hands hearing back to the
    // earlier one.
    EXPECT_EQ(audio.activeListener(), second);
    second->enabled = false;
    EXPECT_EQ(audio.activeListener(), s.ears->GetComponent<AudioListener>());
    s.ears->SetActive(false);
    EXPECT_EQ(audio.activeListener(), nullptr);
    s.source->PlayOneShot(Tone(1.0f));
    s.Steps(3);
    EXPECT_TRUE(s.source->isPlaying());  // plays on, unheard
    EXPECT_FLOAT_EQ(s.source->heardVolume(), 0.0f);
}

TEST(AudioListener, PauseHoldsEveryVoice) {
    Scene s;
    s.source->clip = Tone(1.0f);
    s.source->Play();
    s.Steps(1 + 8);
    AudioListener::SetPause(s.engine, true);
    s.Steps(30);
    // The 30 paused steps add nothing: time stays at the 8 frames played before them.
    EXPECT_FLOAT_EQ(s.source->time(), 8 * kDt);
    EXPECT_FLOAT_EQ(s.source->heardVolume(), 0.0f);
    AudioListener::SetPause(s.engine, false);
    // Resuming costs no starting frame, so 8 more steps bring the time to exactly 16 frames.
    s.Steps(8);
    EXPECT_FLOAT_EQ(s.source->time(), 16 * kDt);
}

// The ads overlay's hold and the game's pause are two switches: either holds, lifting one keeps the other.
TEST(AudioListener, AnOverlayHoldsEveryVoiceApartFromTheGamesPause) {
    Scene s;
    s.source->clip = Tone(1.0f);
    s.source->Play();
    s.Steps(1 + 4);
    AudioSystem& audio = AudioSystem::Of(s.engine);
    audio.heldByOverlay = true;
    s.Steps(10);
    EXPECT_FLOAT_EQ(s.source->time(), 4 * kDt);
    EXPECT_FLOAT_EQ(s.source->heardVolume(), 0.0f);
    // The game's pause is set before the overlay lets go, so the voice is never free in between.
    AudioListener::SetPause(s.engine, true);
    audio.heldByOverlay = false;
    s.Steps(10);
    EXPECT_FLOAT_EQ(s.source->time(), 4 * kDt);  // still the game's pause
    AudioListener::SetPause(s.engine, false);
    s.Steps(4);
    EXPECT_FLOAT_EQ(s.source->time(), 8 * kDt);
}

TEST(AudioSystem, NoDeviceRunsSilentAndSaysSoOnce) {
    // Names a device that does not exist, so opening it fails on any machine; the engine must also
    // not be headless, or it would not try.
    setenv("TALLGRASS_AUDIO_DEVICE", "tallgrass-test-no-such-device", 1);
    std::vector<std::string> lines;
    auto previous = SetLogCapture([&](std::string_view l) { lines.emplace_back(l); });
    EngineOptions options;
    options.info.headless = false;
    Engine engine(std::move(options));
    auto* audio = engine.AddSystem(AudioSystem::ForEngine(engine));
    // The capture covers only the engine's construction and the adding of the audio system, so the
    // single line expected below comes from there.
    SetLogCapture(previous);
    // The variable belongs to the whole process and would otherwise reach later tests.
    unsetenv("TALLGRASS_AUDIO_DEVICE");
    EXPECT_TRUE(audio->silent());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("without sound"), std::string::npos);

    // And the game goes on with the same state as headless.
    GameObject* obj = engine.CreateGameObject("Gun");
    auto* src = obj->AddComponent<AudioSource>();
    src->PlayOneShot(Tone(0.25f));
    int frames = 0;
    while (src->isPlaying() && frames < 100) {
        engine.Step(kDt);
        ++frames;
    }
    // 0.25 s is 16 frames plus the starting one, the same count as with a headless engine.
    EXPECT_EQ(frames, 17);
}

TEST(AudioSystem, HeadlessEnginesNeverOpenADevice) {
    Engine engine;  // headless by default
    auto audio = AudioSystem::ForEngine(engine);
    EXPECT_TRUE(audio->silent());
}

}  // namespace
}  // namespace tg
