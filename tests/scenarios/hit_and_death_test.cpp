#include <gtest/gtest.h>

#include <string>

#include "ballistics/as_bullet.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/scene/instantiate.h"
#include "player/change_weapon.h"
#include "scenario_fixture.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

using tg::Vector3;

// Strikes on the range's first stag with the rifle's own bullet, fired from the side a few metres away.
class RangeStrikeTest : public ScenarioFixture {
protected:
    void SetUp() override {
        ScenarioFixture::SetUp();
        ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json"));
        stag = engine().Find("Stag1");
        ASSERT_TRUE(stag);
        auto* holder = engine().FindObjectOfType<ChangeWeapon>();
        ASSERT_TRUE(holder && holder->CurrentGun);
        bullet = holder->CurrentGun->Bullets;
        ASSERT_TRUE(bullet);
    }

    // The world centre of the stag's zone collider on `part` ("Body", "Neck/Head").
    Vector3 ZoneCentre(const std::string& part) {
        tg::Transform* t = stag->transform()->Find(part);
        EXPECT_TRUE(t) << part;
        auto* c = t->gameObject()->GetComponent<tg::Collider>();
        return t->TransformPoint(c->center);
    }

    // Fires one copy of the rifle's bullet at `point` from 4 m off the stag's flank, as the rifle does:
    // copied at the muzzle and turned along the shot in the same frame. The bullet's damage.
    int FireAt(Vector3 point) {
        Vector3 side = stag->transform()->right();
        Vector3 from = point + side * 4.0f;
        tg::GameObject* b = tg::Instantiate(engine(), bullet, from, tg::Quaternion::identity());
        b->transform()->SetForward(point - from);
        const int damage = b->GetComponent<AS_Bullet>()->Damage;
        Step(10);
        return damage;
    }

    tg::Ref<tg::GameObject> stag;
    tg::TemplateRef bullet;
};

struct ZoneCase {
    const char* part;
    int damageTimes;
};

class RangeZoneDamageTest : public RangeStrikeTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(RangeZoneDamageTest, TakesItsShareOfTheBulletsDamage) {
    auto* health = stag->GetComponent<Status5>();
    ASSERT_TRUE(health);
    const int hp = health->hp, score = ScoreShared::score;
    const int damage = FireAt(ZoneCentre(GetParam().part));
    EXPECT_EQ(hp - health->hp, GetParam().damageTimes * damage);
    EXPECT_EQ(ScoreShared::score - score, 5);
}

INSTANTIATE_TEST_SUITE_P(RangeZones, RangeZoneDamageTest,
                         ::testing::Values(ZoneCase{"Body", 1}, ZoneCase{"Neck/Head", 3}),
                         [](const auto& info) { return std::string(info.param.damageTimes == 3 ? "Head" : "Body"); });

TEST_F(RangeStrikeTest, AHeadShotWithTheRifleTakesThirtyHp) {
    auto* health = stag->GetComponent<Status5>();
    const int hp = health->hp;
    FireAt(ZoneCentre("Neck/Head"));
    EXPECT_EQ(hp - health->hp, 30);
}

TEST_F(RangeStrikeTest, TheDeadBodyTakesTheAnimalsPlaceForFiveSeconds) {
    const int died = Status5Shared::died;
    const Vector3 where = stag->transform()->position();
    int shots = 0;
    while (stag && shots < 10) {
        FireAt(ZoneCentre("Neck/Head"));
        ++shots;
    }
    ASSERT_FALSE(stag) << "still standing after " << shots << " head shots";
    EXPECT_EQ(Status5Shared::died, died + 1);

    // The last shot's frames ran after the death: find the body, then wait out the rest of its 5 s.
    tg::Ref<tg::GameObject> body = engine().Find("StagDead");
    ASSERT_TRUE(body);
    EXPECT_LT(Vector3::Distance(body->transform()->position(), where), 2.0f);
    const float bornBy = time().time;
    StepUntil([&] { return !body; }, 6 * 60);
    EXPECT_FALSE(body);
    // Gone within 5 s of the death: the death fell in the last shot's ten frames before bornBy.
    EXPECT_LE(time().time - bornBy, 5.0f + 1.0f / 60.0f);
    EXPECT_GE(time().time - bornBy, 5.0f - 10.0f / 60.0f);
}

}  // namespace
}  // namespace game::testing
