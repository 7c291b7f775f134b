/*
 * Checks what an ejected case does on landing: it starts one of its sounds, leaves an effect at
 * its position for three seconds, and bends its pitch with the time scale. The fixture gives the
 * engine an audio system whose backend writes clip names into a list, so sounds can be checked
 * without a device. Tests call OnCollisionEnter themselves and then step the engine, after which
 * the list and the number of effect copies are read.
 */
#include "player/shell_drop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/scene/registry.h"

namespace game {
namespace {

// Remembers the name of every clip the mix starts.
class RecordingBackend final : public tg::AudioBackend {
public:
    explicit RecordingBackend(std::vector<std::string>* started) : started_(started) {}
    const char* name() const override { return "recording"; }
    bool silent() const override { return true; }
    uint32_t Start(const std::shared_ptr<const tg::AudioClip>& clip, const tg::VoiceOutput&, float) override {
        started_->push_back(clip->name);
        // The list has just grown, so handles count up from 1 and 0 is not handed out.
        return static_cast<uint32_t>(started_->size());
    }
    void Update(uint32_t, const tg::VoiceOutput&) override {}
    // Must leave the list alone: the fixture's members go in reverse order, so the list is
    // destroyed before the engine that owns this backend.
    void Stop(uint32_t) override {}
    void SetListener(const tg::ListenerPose&) override {}
    void SetPaused(bool) override {}

private:
    std::vector<std::string>* started_;
};

struct TestSparkMarker : tg::Behaviour {};
TG_REGISTER_COMPONENT(TestSparkMarker, "TestSparkMarker");

tg::Asset<tg::AudioClip> Clip(const std::string& name) {
    auto c = std::make_shared<tg::AudioClip>();
    c->name = name;
    c->samples.assign(4410, 0.0f);  // 0.1 s
    return {c, "@test/" + name};
}

class ShellDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<tg::AudioSystem>(std::make_unique<RecordingBackend>(&started)));
        spark = engine.CreateGameObject("Spark");
        spark->AddComponent<TestSparkMarker>();
        spark->SetActive(false);
        shell = engine.CreateGameObject("Shell");
        shell->transform()->SetPosition({1, 2, 3});
        source = shell->AddComponent<tg::AudioSource>();
        // Off, so that whatever lands in the list was started by the case.
        source->playOnAwake = false;
        drop = shell->AddComponent<ShellDrop>();
        drop->Sounds = {Clip("tink"), Clip("tonk")};
        drop->ParticleHit.object = spark;
        // The case picks up its audio source during this step; the tests send bounces only
        // afterwards.
        engine.Step(1.0f / 60);
    }
    // The inactive template carries the marker as well and is taken off the count.
    int Sparks() { return static_cast<int>(engine.FindObjectsOfType<TestSparkMarker>(true).size()) - 1; }
    tg::Engine engine;
    std::vector<std::string> started;
    tg::GameObject* spark = nullptr;
    tg::GameObject* shell = nullptr;
    tg::AudioSource* source = nullptr;
    ShellDrop* drop = nullptr;
};

TEST_F(ShellDropTest, EveryBouncePlaysOneLandingSoundAndSpawnsTheEffect) {
    ASSERT_EQ(drop->audiosource.get(), source);
    for (int bounce = 1; bounce <= 3; ++bounce) {
        drop->OnCollisionEnter(tg::Collision{});
        engine.Step(1.0f / 60);
        ASSERT_EQ(started.size(), static_cast<size_t>(bounce));
        // Either name passes, since the test does not fix which of the two sounds is picked.
        EXPECT_TRUE(started.back() == "tink" || started.back() == "tonk");
        EXPECT_EQ(Sparks(), bounce);
    }
    for (auto* s : engine.FindObjectsOfType<TestSparkMarker>(true)) {
        // The template was not placed at the case, so just the copies are compared.
        if (s->gameObject() == spark) continue;
        EXPECT_EQ(s->transform()->position(), tg::Vector3(1, 2, 3));
    }
    // 190 steps of 1/60 s make about 3.17 s, enough for the last bounce's effect to run out too.
    for (int i = 0; i < 190; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(Sparks(), 0);  // each effect goes 3 s after its bounce
}

TEST_F(ShellDropTest, WithoutSoundsTheSourceIsNotKeptButTheEffectStillAppears) {
    tg::GameObject* quiet = engine.CreateGameObject("QuietShell");
    quiet->AddComponent<tg::AudioSource>()->playOnAwake = false;
    auto* d = quiet->AddComponent<ShellDrop>();
    d->ParticleHit.object = spark;
    engine.Step(1.0f / 60);
    EXPECT_FALSE(d->audiosource);
    d->OnCollisionEnter(tg::Collision{});
    engine.Step(1.0f / 60);
    // The fixture's own case shares this list but is not bounced here, so an empty list speaks for
    // the quiet one.
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(Sparks(), 1);
}

TEST_F(ShellDropTest, LandingSoundsFollowSlowMotionDownToHalfPitch) {
    engine.time().timeScale = 0.2f;
    engine.Step(1.0f / 60);
    // A scale of 0.2 is below the floor and gives 0.5, while 0.8 further down passes through
    // unchanged.
    EXPECT_FLOAT_EQ(source->pitch, 0.5f);
    engine.time().timeScale = 0.8f;
    engine.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(source->pitch, 0.8f);
}

}  // namespace
}  // namespace game
