/*
 * Hands made-up strike records straight to the OnHit of hit zones, with no ray cast, and checks
 * what follows: seconds on the level clocks, damage, a decay mark and a sound emitter. The zone
 * sits on a child object and the health on its parent, which the zone reaches as RootObject. The
 * clocks and their min flags are class-wide, so the tests read them directly and not through the
 * zone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ballistics/animal_health.h"
#include "ballistics/as_sound_on_hit.h"
#include "ballistics/hit_zones.h"
#include "ballistics_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/raycast_hit.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

using tg::Vector3;

class HitZoneTest : public BallisticsFixture {
protected:
    // A strike record at `point` and a bullet flying along +z that carries `damage`.
    tg::RaycastHit Hit(Vector3 point) {
        tg::RaycastHit h;
        h.point = point;
        // The surface faces back along the shot, which flies along +z.
        h.normal = {0, 0, -1};
        return h;
    }
    AS_Bullet& Bullet(int damage = 10) {
        AS_Bullet* b = Fire({0, 0, 0}, {0, 0, 1});
        b->Damage = damage;
        return *b;
    }
    // Builds a parent with the health and a child with the zone, in that order, so the health is
    // already there when the zone is added. With Health left at void the parent gets none and hp
    // is ignored.
    template <class Zone, class Health = void>
    Zone* ZoneOn(int hp = 100) {
        tg::GameObject* animal = Make("Animal");
        // A plain if would still compile AddComponent<void>() and fail; if constexpr drops the
        // statement.
        if constexpr (!std::is_void_v<Health>) animal->AddComponent<Health>()->hp = hp;
        tg::GameObject* part = Make("Part", animal);
        return part->AddComponent<Zone>();
    }
    // Returns every object of exactly this name, so a test can count them as well as take the
    // first. The list is empty when there is none.
    std::vector<tg::GameObject*> Named(const std::string& name) {
        std::vector<tg::GameObject*> out;
        for (tg::GameObject* o : engine().AllObjects())
            if (o->name() == name) out.push_back(o);
        return out;
    }
};

// Filled by position, both in ReadClocks and in the BonusCase rows, so a change to the field order
// has to be made in all these places.
struct Clocks {
    float t3, t4, t6, t7, t8;
};
Clocks ReadClocks() {
    return {TimerClass3Shared::myTimer, TimerClass4Shared::myTimer, TimerClass6Shared::myTimer,
            TimerClass7Shared::myTimer, TimerClass8Shared::myTimer};
}

struct BonusCase {
    const char* zone;
    Clocks after;  // from clocks all at 10 s
    // A pointer and not a copy, because the flag has to be read after the hit.
    bool* min;
};

class BodyBonusTest : public HitZoneTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BodyBonusTest, BodyZonesAddSecondsToTheirLevelClockEvenOnADeadAnimal) {
    const BonusCase& c = GetParam();
    // All clocks start level, so a bonus that lands on the wrong one shows up as well as one that
    // is missing.
    TimerClass3Shared::myTimer = TimerClass4Shared::myTimer = TimerClass6Shared::myTimer =
        TimerClass7Shared::myTimer = TimerClass8Shared::myTimer = 10.0f;
    AS_BulletHiter* zone = nullptr;
    const std::string name = c.zone;
    // The zone type is a template argument, so the name in the table is matched to it by hand. A
    // name without a match leaves zone null and the assert below ends the test. The 0 is the hp of
    // an animal that is already dead.
    if (name == "Hit_Body1") zone = ZoneOn<Hit_Body1, Status1>(0);
    if (name == "Hit_Body2") zone = ZoneOn<Hit_Body2, Status1>(0);
    if (name == "Hit_Body3") zone = ZoneOn<Hit_Body3, Status1>(0);
    if (name == "Hit_Body4") zone = ZoneOn<Hit_Body4, Status1>(0);
    if (name == "Hit_Body5") zone = ZoneOn<Hit_Body5, Status1>(0);
    ASSERT_NE(zone, nullptr);
    zone->OnHit(Hit({0, 0, 5}), Bullet());

    Clocks now = ReadClocks();
    EXPECT_FLOAT_EQ(now.t3, c.after.t3);
    EXPECT_FLOAT_EQ(now.t4, c.after.t4);
    EXPECT_FLOAT_EQ(now.t6, c.after.t6);
    EXPECT_FLOAT_EQ(now.t7, c.after.t7);
    EXPECT_FLOAT_EQ(now.t8, c.after.t8);
    EXPECT_TRUE(*c.min);
    EXPECT_EQ(zone->RootObject->GetComponent<Status1>()->hp, 0);  // the dead take no damage
    EXPECT_EQ(Status1Shared::died, 0);
}

// The first three zones add 4 s (10 to 14) and the last two add 2 s (10 to 12). In each row the
// other four clocks must stay at 10.
INSTANTIATE_TEST_SUITE_P(
    Zones, BodyBonusTest,
    ::testing::Values(BonusCase{"Hit_Body1", {14, 10, 10, 10, 10}, &TimerClass3Shared::min},
                      BonusCase{"Hit_Body2", {10, 14, 10, 10, 10}, &TimerClass4Shared::min},
                      BonusCase{"Hit_Body3", {10, 10, 14, 10, 10}, &TimerClass6Shared::min},
                      BonusCase{"Hit_Body4", {10, 10, 10, 12, 10}, &TimerClass7Shared::min},
                      BonusCase{"Hit_Body5", {10, 10, 10, 10, 12}, &TimerClass8Shared::min}),
    [](const ::testing::TestParamInfo<BonusCase>& info) { return std::string(info.param.zone); });

TEST_F(HitZoneTest, AZoneWhoseRootLacksItsHealthDoesNoDamageAndGivesNoBonus) {
    // Each zone is paired with a health type other than the one it works on, so damage given by
    // mistake would show as hp below 100.
    Hit_Body1* body1 = ZoneOn<Hit_Body1, Status5>();
    Hit_Body* body = ZoneOn<Hit_Body, Status1>();
    Hit_Normal* normal = ZoneOn<Hit_Normal, Status5>();
    for (AS_BulletHiter* zone : std::vector<AS_BulletHiter*>{body1, body, normal})
        zone->OnHit(Hit({0, 0, 5}), Bullet());
    EXPECT_EQ(body1->RootObject->GetComponent<Status5>()->hp, 100);
    EXPECT_EQ(body->RootObject->GetComponent<Status1>()->hp, 100);
    EXPECT_EQ(normal->RootObject->GetComponent<Status5>()->hp, 100);
    EXPECT_FLOAT_EQ(TimerClass3Shared::myTimer, 0.0f);
    EXPECT_FALSE(TimerClass3Shared::min);
    EXPECT_EQ(Named("SoundHit").size(), 3u);  // the sound comes all the same
}

TEST_F(HitZoneTest, TheZoneLeavesADecayMarkLeaningAlongTheShot) {
    tg::GameObject* decay = Make("Decay");
    Hit_Normal* zone = ZoneOn<Hit_Normal>();
    zone->DecayFX = tg::TemplateRef{nullptr, decay, "Decay"};
    zone->DecayDuration = 1.0f;
    zone->OnHit(Hit({2, 1, 5}), Bullet());

    std::vector<tg::GameObject*> marks;
    // The prefix match accepts a copy whatever follows "Decay" in its name. The template is a live
    // object in the same scene and has to be left out.
    for (tg::GameObject* o : engine().AllObjects())
        if (o->name().rfind("Decay", 0) == 0 && o != decay) marks.push_back(o);
    ASSERT_EQ(marks.size(), 1u);
    // A Ref turns false once its object is destroyed, which the last check relies on; a raw
    // pointer would dangle.
    tg::Ref<tg::GameObject> mark = marks[0];
    EXPECT_EQ(mark->transform()->position(), Vector3(2, 1, 5));
    // The shot's +z direction tipped down by half its length, about 27 degrees below the line of
    // flight.
    EXPECT_EQ(mark->transform()->forward(), Vector3(0, -0.5f, 1).normalized());
    // One second is about 60 frames; the two extra take up the truncation and rounding in the
    // summed time.
    Step(static_cast<int>(1.0f / kFrame) + 2);
    EXPECT_FALSE(mark);
}

TEST_F(HitZoneTest, TheHitSoundPlaysOnceAndFollowsTheTimeScale) {
    auto clip = std::make_shared<tg::AudioClip>();
    clip->samples.assign(44100, 0.1f);
    Hit_Normal* zone = ZoneOn<Hit_Normal>();
    zone->Sounds = {tg::Asset<tg::AudioClip>(clip, "@inline")};
    time().timeScale = 0.2f;
    // Called directly, so the sound is tested without a bullet or a mark.
    zone->AddAudio({1, 2, 3});

    std::vector<tg::GameObject*> emitters = Named("SoundHit");
    ASSERT_EQ(emitters.size(), 1u);
    tg::Ref<tg::GameObject> emitter = emitters[0];
    EXPECT_EQ(emitter->transform()->position(), Vector3(1, 2, 3));
    auto* sound = emitter->GetComponent<AS_SoundOnHit>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Sounds.size(), 1u);
    Step();
    tg::AudioSource* source = emitter->GetComponent<tg::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(sound->audiosource.get(), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pitch, 0.2f);  // the first frame's update follows the scale below 0.5 too
    // Changed while the sound plays: the pitch has to follow in the next frame and not keep its
    // starting value.
    time().timeScale = 0.05f;
    Step();
    EXPECT_FLOAT_EQ(source->pitch, 0.05f);
    // At scale 1 the 3 s pass in about 180 frames; at 0.05 they would take 3600.
    time().timeScale = 1.0f;
    Step(static_cast<int>(3.0f / kFrame) + 2);
    EXPECT_FALSE(emitter);  // gone 3 s of game time after the strike
}

TEST_F(HitZoneTest, AnEmitterWithoutClipsStaysSilent) {
    ZoneOn<Hit_Normal>()->AddAudio({0, 0, 0});
    Step();
    tg::GameObject* emitter = Named("SoundHit").at(0);
    EXPECT_FALSE(emitter->GetComponent<tg::AudioSource>()->isPlaying());
    // The object does have an AudioSource, but without clips AS_SoundOnHit leaves its own
    // reference to it empty.
    EXPECT_FALSE(emitter->GetComponent<AS_SoundOnHit>()->audiosource);
}

}  // namespace
}  // namespace game::testing
