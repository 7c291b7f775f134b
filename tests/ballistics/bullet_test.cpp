#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ballistics/animal_health.h"
#include "ballistics/as_bullet.h"
#include "ballistics/hit_zones.h"
#include "ballistics_fixture.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

using tg::Quaternion;
using tg::Vector3;

constexpr Vector3 kForward{0, 0, 1};

// A zone that notes the order in which one shot's strikes reach the zones.
class OrderZone : public AS_BulletHiter {
public:
    static inline std::vector<std::string> order;
    void OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) override {
        order.push_back(name());
        AS_BulletHiter::OnHit(hit, bullet);
    }
};

class BulletTest : public BallisticsFixture {
protected:
    void SetUp() override {
        BallisticsFixture::SetUp();
        OrderZone::order.clear();
    }

    // An animal whose top object carries Status5 and whose zones are children at the given depths along z.
    tg::GameObject* Deer(const std::string& name = "Deer") {
        tg::GameObject* deer = Make(name);
        deer->AddComponent<Status5>();
        return deer;
    }

    bool Struck(const AS_Bullet& b, const tg::GameObject* o) const {
        for (auto& c : b.hittedList)
            if (c && c->gameObject() == o) return true;
        return false;
    }
};

TEST_F(BulletTest, AZoneWithinTwentyUnitsIsStruckAtTheFirstRunWithoutPresetReports) {
    auto* preset = Make("Preset")->AddComponent<RecordingPreset>();
    AddDirector(preset);
    tg::GameObject* deer = Deer();
    Box<Hit_Body>("Body", deer, {0, 0, 15});
    TimerClass2Shared::enemyLength = 7;

    AS_Bullet* bullet = Fire({0, 0, 0}, kForward);
    Step();
    EXPECT_TRUE(bullet->firsthited);
    EXPECT_EQ(bullet->hitcount, 1);
    EXPECT_TRUE(bullet->destroyed);
    EXPECT_EQ(deer->GetComponent<Status5>()->hp, 90);

    EXPECT_EQ(ScoreShared::score, 5);
    EXPECT_EQ(ScoreShared::kills, 1);
    EXPECT_EQ(ScoreShared::previousscore, 10);
    EXPECT_EQ(GamePlayShared::score, 5);  // the best-score record counts the same points
    for (int n : {TimerClass3Shared::enemyLength, TimerClass4Shared::enemyLength, TimerClass5Shared::enemyLength,
                  TimerClass6Shared::enemyLength, TimerClass7Shared::enemyLength, TimerClass8Shared::enemyLength,
                  TimerClass9Shared::enemyLength})
        EXPECT_EQ(n, 1);
    EXPECT_EQ(TimerClass2Shared::enemyLength, 8);  // level 3 of the table counts hits as well

    Step(30);
    EXPECT_EQ(preset->reports, (std::vector<std::string>{"Shoot", "OnBulletDestroy"}));
}

TEST_F(BulletTest, OneStepStrikesEveryZoneOnTheLineNearestFirst) {
    // Made far to near, so the physics' own order is no help.
    for (auto [name, z] : {std::pair{"Far", 14.0f}, {"Near", 8.0f}, {"Middle", 11.0f}})
        Box<OrderZone>(name, Deer(std::string("Deer") + name), {0, 0, z});
    AS_Bullet* bullet = Fire({0, 0, 0}, kForward);
    Step();
    EXPECT_EQ(OrderZone::order, (std::vector<std::string>{"Near", "Middle", "Far"}));
    EXPECT_EQ(bullet->hitcount, 3);
    EXPECT_EQ(ScoreShared::score, 15);
    EXPECT_EQ(ScoreShared::kills, 3);
    EXPECT_EQ(ScoreShared::previousscore, 30);
    EXPECT_EQ(TimerClass9Shared::enemyLength, 3);
    // Moved onto each hit point in turn: now on the far zone's face.
    EXPECT_NEAR(bullet->transform()->position().z, 13.5f, 1e-3f);
}

struct DamageCase {
    std::vector<const char*> zones;  // along the line: "Head" at z 10, "Body" at z 11
    int hp;
    int kills;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    for (const char* z : c.zones) *os << z << ' ';
}

class ZoneDamageTest : public BulletTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ZoneDamageTest, HeadZonesTakeTripleDamage) {
    tg::GameObject* deer = Deer();
    for (const char* zone : GetParam().zones) {
        if (std::string(zone) == "Head")
            Box<Hit_Head>("Head", deer, {0, 0, 10});
        else
            Box<Hit_Body>("Body", deer, {0, 0, 11});
    }
    Fire({0, 0, 0}, kForward);
    Step();
    EXPECT_EQ(deer->GetComponent<Status5>()->hp, GetParam().hp);
    EXPECT_EQ(ScoreShared::kills, GetParam().kills);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneDamageTest,
                         ::testing::Values(DamageCase{{"Head"}, 70, 1}, DamageCase{{"Body"}, 90, 1},
                                           DamageCase{{"Head", "Body"}, 60, 2}));

TEST_F(BulletTest, TheSameColliderIsNeverStruckTwice) {
    tg::GameObject* rock = Box<Hit_Normal>("Rock", nullptr, {0, 0, 10}, {1, 1, 1}, "Rock");
    AS_Bullet* bullet = Fire({0, 0, 0}, kForward, [](AS_Bullet& b) { b.DestroyWhenHit = false; });
    Step();
    ASSERT_EQ(bullet->hitcount, 1);
    // Put the struck rock across the flight path ahead, next to one the bullet has not met.
    rock->transform()->SetPosition({0, 0, 90});
    tg::GameObject* stone = Box<Hit_Normal>("Stone", nullptr, {0, 0, 150}, {1, 1, 1}, "Rock");
    Step(30);
    EXPECT_TRUE(Struck(*bullet, stone));
    EXPECT_EQ(bullet->hitcount, 2);
    EXPECT_EQ(bullet->hittedList.size(), 2u);
}

class PassThroughTest : public BulletTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PassThroughTest, IsNeitherStruckNorReported) {
    auto* preset = Make("Preset")->AddComponent<RecordingPreset>();
    AddDirector(preset);
    tg::GameObject* ghost = Box<Hit_Normal>("Ghost", nullptr, {0, 0, 25}, {2, 2, 2}, GetParam());
    tg::GameObject* rock = Box<Hit_Normal>("Rock", nullptr, {0, 0, 60}, {2, 2, 2}, "Rock");
    AS_Bullet* bullet = Fire({0, 0, 0}, kForward);
    Step(10);
    EXPECT_FALSE(Struck(*bullet, ghost));
    EXPECT_TRUE(Struck(*bullet, rock));
    for (const std::string& r : preset->reports) EXPECT_EQ(r.find("Ghost"), std::string::npos) << r;
    EXPECT_TRUE(preset->Has("TargetHited Rock"));
}

INSTANTIATE_TEST_SUITE_P(Tags, PassThroughTest, ::testing::Values("Player", "Bullet"));

struct ConeCase {
    float x;  // of the hit point (x, 0, 1) seen from the spawn point at the origin, firing along z
    bool struck;
};

void PrintTo(const ConeCase& c, std::ostream* os) { *os << "x " << c.x; }

class FiringConeTest : public BulletTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(FiringConeTest, OnlyHitsStrictlyWithinSixtyDegreesAreStruck) {
    // One triangle in the plane z = 1 covering x 1.625 .. 1.875 at y = 0 (exact ray maths on a mesh).
    tg::GameObject* pane = Make("Pane");
    pane->SetTag("Rock");
    auto* mesh = pane->AddComponent<tg::MeshCollider>();
    mesh->SetTriangles({{1.5f, -1, 1}, {2.0f, -1, 1}, {1.75f, 1, 1}}, {0, 1, 2});
    AS_Bullet* bullet = Fire({0, 0, 0}, kForward);
    Step();
    ASSERT_EQ(bullet->hitcount, 0);

    // A strike step over the 2 units from (x, 0, 0) to (x, 0, 2), crossing the pane at (x, 0, 1).
    bullet->transform()->SetPosition({GetParam().x, 0, 2});
    bullet->GetComponent<tg::RigidBody>()->SetVelocity({0, 0, 5});
    bullet->runningmMagnitude = 0.2f;
    EXPECT_EQ(bullet->RayShoot(false), GetParam().struck);
}

// sqrt(3) as a float: the hit point lies exactly 60 degrees off (the dot product is exactly 0.5).
INSTANTIATE_TEST_SUITE_P(Angles, FiringConeTest,
                         ::testing::Values(ConeCase{1.7320508f, false}, ConeCase{1.7f, true},
                                           ConeCase{1.75f, false}));

TEST_F(BulletTest, ABulletThatDidNotMoveCastsATwoUnitRay) {
    tg::GameObject* laser = Make("Laser");
    laser->AddComponent<tg::LineRenderer>();
    AS_Bullet* bullet = Fire({0, 0, 1000}, kForward, [&](AS_Bullet& b) {
        b.ForceShoot = 1e-4f;  // far below what moves a body at 1000 units from the origin
        b.lineRenderer = tg::TemplateRef{nullptr, laser, "Laser"};
    });
    Step(6);
    EXPECT_FLOAT_EQ(bullet->runningmMagnitude, 0.2f);
    tg::GameObject* ray = engine().Find("laser 2 direction (0.0, 0.0, 1.0)");
    ASSERT_NE(ray, nullptr);
    auto* line = ray->GetComponent<tg::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->positions[0], Vector3(0, 0, 998));
    EXPECT_EQ(line->positions[1], Vector3(0, 0, 1000));
    EXPECT_NE(engine().Find("laser 20 direction (0.0, 0.0, 1.0)"), nullptr);  // the first-run ray
}

struct EndCase {
    int hitCountMax;
    std::vector<const char*> tags;  // of plain colliders at z 30, 100, 170
    int strikes;
    bool ends;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "HitCountMax " << c.hitCountMax << ", tags";
    for (const char* t : c.tags) *os << ' ' << t;
}

class FlyOnTest : public BulletTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FlyOnTest, ABulletThatFliesOnEndsOnSceneOrItsLastStrike) {
    const EndCase& c = GetParam();
    float z = 30;
    for (const char* tag : c.tags) {
        Box("Wall", nullptr, {0, 0, z}, {4, 4, 1}, tag);
        z += 70;
    }
    AS_Bullet* bullet = Fire({0, 0, 0}, kForward, [&](AS_Bullet& b) {
        b.DestroyWhenHit = false;
        b.HitCountMax = c.hitCountMax;
        b.LifeTime = 10;
    });
    tg::Ref<tg::GameObject> object = bullet->gameObject();
    Step(30);  // half a second: 750 units of flight
    EXPECT_EQ(bullet->hitcount, c.strikes);
    EXPECT_EQ(bullet->destroyed, c.ends);
    Step(static_cast<int>(3.0f / kFrame));
    EXPECT_EQ(static_cast<bool>(object), !c.ends);  // an ended bullet goes 3 s later
}

INSTANTIATE_TEST_SUITE_P(Ends, FlyOnTest,
                         ::testing::Values(EndCase{10, {"Rock", "scene", "Rock"}, 2, true},
                                           EndCase{2, {"Rock", "Rock", "Rock"}, 2, true},
                                           EndCase{10, {"Rock", "Rock", "Rock"}, 3, false}));

TEST_F(BulletTest, APlainBodyIsPushedAndMarkedButCountsNothing) {
    tg::GameObject* spark = Make("Spark");
    tg::GameObject* crate = Box("Crate", nullptr, {0, 0, 10}, {1, 1, 1}, "Rock");
    crate->AddComponent<tg::RigidBody>()->useGravity = false;
    AS_Bullet* bullet = Fire({0, 0, 0}, kForward, [&](AS_Bullet& b) {
        b.ParticleHit = tg::TemplateRef{nullptr, spark, "Spark"};
    });
    Step();
    ASSERT_EQ(bullet->hitcount, 1);
    std::vector<tg::GameObject*> marks;
    for (tg::GameObject* o : engine().AllObjects())
        if (o->name().rfind("Spark", 0) == 0 && o != spark) marks.push_back(o);
    ASSERT_EQ(marks.size(), 1u);
    tg::Ref<tg::GameObject> mark = marks[0];
    EXPECT_NEAR(mark->transform()->position().z, 9.5f, 1e-3f);
    EXPECT_EQ(mark->transform()->forward(), Vector3(0, 0, -1));  // along the hit normal
    Step(3);
    EXPECT_GT(crate->GetComponent<tg::RigidBody>()->velocity().z, 1.0f);
    EXPECT_EQ(ScoreShared::score, 0);
    EXPECT_EQ(ScoreShared::kills, 0);
    Step(static_cast<int>(7.0f / kFrame));
    EXPECT_FALSE(mark);
}

struct EffectCase {
    const char* tag;     // of the struck collider at z 10
    bool zone;           // it carries a hit zone
    const char* effect;  // the one effect template copied, or none
    int score;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.tag << (c.zone ? " zone" : " plain"); }

class ImpactEffectTest : public BulletTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ImpactEffectTest, TheStruckTagAndZonePickTheEffect) {
    const EffectCase& c = GetParam();
    const char* names[] = {"Blood", "Splash", "Spark"};
    std::vector<tg::GameObject*> templates;
    for (const char* n : names) {
        templates.push_back(Make(n));
        templates.back()->transform()->SetPosition({0, -100, 0});
    }
    if (c.zone)
        Box<Hit_Normal>("Target", nullptr, {0, 0, 10}, {1, 1, 1}, c.tag);
    else
        Box("Target", nullptr, {0, 0, 10}, {1, 1, 1}, c.tag);
    Fire({0, 0, 0}, kForward, [&](AS_Bullet& b) {
        b.blood = tg::TemplateRef{nullptr, templates[0], "Blood"};
        b.pani = tg::TemplateRef{nullptr, templates[1], "Splash"};
        b.ParticleHit = tg::TemplateRef{nullptr, templates[2], "Spark"};
    });
    Step();
    for (size_t i = 0; i < templates.size(); ++i) {
        std::vector<tg::GameObject*> copies;
        for (tg::GameObject* o : engine().AllObjects())
            if (o->name().rfind(names[i], 0) == 0 && o != templates[i]) copies.push_back(o);
        const bool expected = c.effect && std::string(c.effect) == names[i];
        ASSERT_EQ(copies.size(), expected ? 1u : 0u) << names[i];
        if (expected) {
            EXPECT_NEAR(copies[0]->transform()->position().z, 9.5f, 1e-3f);
        }
    }
    EXPECT_EQ(ScoreShared::score, c.score);
    EXPECT_EQ(ScoreShared::kills, c.score / 5);
}

INSTANTIATE_TEST_SUITE_P(Tags, ImpactEffectTest,
                         ::testing::Values(EffectCase{"Enemy", true, "Blood", 5},
                                           EffectCase{"Water", true, "Splash", 0},
                                           EffectCase{"Rock", true, nullptr, 0},
                                           EffectCase{"Water", false, "Spark", 0},
                                           EffectCase{"Enemy", false, "Spark", 0}));

TEST_F(BulletTest, AFlightStrikeIsSeenAheadThenReported) {
    auto* preset = Make("Preset")->AddComponent<RecordingPreset>();
    AddDirector(preset);
    Box<Hit_Body>("Body", Deer(), {0, 0, 300}, {2, 2, 2});
    Fire({0, 0, 0}, kForward);
    Step(40);
    const auto& r = preset->reports;
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(r.front(), "Shoot");
    EXPECT_EQ(r[1], "FirstDetected Body");
    EXPECT_EQ(r.back(), "OnBulletDestroy");
    EXPECT_EQ(r[r.size() - 2], "TargetHited Body");
    EXPECT_EQ(std::count(r.begin(), r.end(), "TargetDetected Body"), static_cast<long>(r.size()) - 4);
}

// A flight strike ends the flight look-ahead: a bullet that flies on after striking one animal strikes the
// next one unannounced.
TEST_F(BulletTest, AfterAFlightStrikeTheBulletNoLongerLooksAhead) {
    auto* preset = Make("Preset")->AddComponent<RecordingPreset>();
    AddDirector(preset);
    Box<Hit_Body>("Near", Deer("NearDeer"), {0, 0, 300}, {2, 2, 2});
    Box<Hit_Body>("Far", Deer("FarDeer"), {0, 0, 600}, {2, 2, 2});
    AS_Bullet* bullet = Fire({0, 0, 0}, kForward, [](AS_Bullet& b) { b.DestroyWhenHit = false; });
    tg::GameObject* far = engine().Find("FarDeer/Far");
    ASSERT_TRUE(StepUntil([&] { return Struck(*bullet, far); }, 120));
    const auto& r = preset->reports;
    EXPECT_NE(std::find(r.begin(), r.end(), "TargetDetected Near"), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), "TargetHited Near"), r.end());
    EXPECT_EQ(std::find(r.begin(), r.end(), "TargetDetected Far"), r.end());
}

TEST_F(BulletTest, AFallingBulletLooksAheadAlongItsPredictedPath) {
    auto* preset = Make("Preset")->AddComponent<RecordingPreset>();
    AddDirector(preset);
    // 50 units away at 50 units per second: the path has dropped about 4.9 units by then.
    Box<Hit_Body>("Low", Deer(), {0, -4.9f, 50}, {2, 1, 1});
    Box<Hit_Body>("High", Deer("Other"), {0, 0, 60}, {2, 1, 1});
    Fire({0, 0, 0}, kForward, [](AS_Bullet& b) { b.ForceShoot = 50; }, /*gravity=*/true);
    Step();
    EXPECT_EQ(preset->reports, (std::vector<std::string>{"Shoot", "FirstDetected Low"}));
}

// Frames of 1/60 to 1/4 s hold one to twelve physics steps; each step casts over its own stretch, so thin
// walls beyond the first-run ray are struck whatever the frame time.
class FrameTimeTest : public BulletTest, public ::testing::WithParamInterface<float> {};

TEST_P(FrameTimeTest, EveryPhysicsStepCastsOverTheStretchItFlew) {
    const float dt = GetParam();
    for (float z : {24.0f, 41.0f, 57.0f, 130.0f}) Box("Wall", nullptr, {0, 0, z}, {4, 4, 0.2f}, "Rock");
    Step(1, dt);  // at 1/30 s the next frame holds two steps
    AS_Bullet* bullet = Fire({0, 0, 0}, kForward, [](AS_Bullet& b) {
        b.DestroyWhenHit = false;
        b.LifeTime = 10;
    });
    StepUntil([&] { return bullet->hitcount == 4; }, static_cast<int>(0.5f / dt), dt);
    EXPECT_EQ(bullet->hitcount, 4);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameTimeTest, ::testing::Values(1.0f / 60, 1.0f / 30, 1.0f / 10, 1.0f / 4),
                         [](const auto& info) { return "dt_1_over_" + std::to_string(int(1.0f / info.param + 0.5f)); });

}  // namespace
}  // namespace game::testing
