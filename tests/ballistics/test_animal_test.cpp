/*
 * Shoots one animal with flying bullets until it dies, once through the head zone and once through
 * the body zone. Each shot goes from Fire through the struck zone to the Status5 health;
 * afterwards the shared counters and the dead body left in the scene are checked.
 */
#include <gtest/gtest.h>

#include "ballistics/animal_health.h"
#include "ballistics/as_ragdoll_replace.h"
#include "ballistics/hit_zones.h"
#include "ballistics_fixture.h"
#include "platform/core/engine.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

using tg::Vector3;

struct HuntCase {
    float aimY;     // head at y 1.5, body at y 0.5
    int shotsToKill;
};

class TestAnimalTest : public BallisticsFixture, public ::testing::WithParamInterface<HuntCase> {};

// A deer 40 units ahead of the hunter: a head zone above a body zone, Status5 health, a dead body.
TEST_P(TestAnimalTest, IsKilledByBulletsAndLeavesItsBody) {
    tg::GameObject* bodyTemplate = Make("DeerDead");
    // Parked far below the line of fire, and far from the place where the copy is expected.
    bodyTemplate->transform()->SetPosition({0, -100, 0});
    bodyTemplate->AddComponent<AS_RagdollReplace>();

    tg::GameObject* deer = Make("Deer");
    deer->transform()->SetPosition({0, 0, 40});
    auto* health = deer->AddComponent<Status5>();
    health->deadbody.push_back(tg::TemplateRef{nullptr, bodyTemplate, "DeerDead"});
    // The head box spans y 1.3 to 1.7 and the body box 0 to 1.0, so a level shot at 1.5 or 0.5
    // meets just one of them.
    Box<Hit_Head>("Head", deer, {0, 1.5f, 0.5f}, {0.4f, 0.4f, 0.6f});
    Box<Hit_Body>("Body", deer, {0, 0.5f, 0}, {0.8f, 1.0f, 1.6f});
    tg::Ref<tg::GameObject> alive = deer;
    Step();

    const HuntCase& c = GetParam();
    for (int shot = 1; shot <= c.shotsToKill; ++shot) {
        // Together with the check after the loop this pins the count exactly: not dead a shot
        // early, and dead after the last.
        ASSERT_TRUE(alive) << "dead before shot " << shot;
        Fire({0, c.aimY, 0}, {0, 0, 1});
        // Half a second for the bullet to cross the 40 units and for a death to take effect before
        // the next check.
        Step(30);
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(Status5Shared::died, 1);
    // kills rises with each hit and not with each animal: four head shots give 4 kills and a score
    // of 20, but died is 1.
    EXPECT_EQ(ScoreShared::kills, c.shotsToKill);
    EXPECT_EQ(ScoreShared::score, 5 * c.shotsToKill);
    int bodies = 0;
    // The template carries the same component as its copy, so it is excluded by address.
    for (tg::GameObject* o : engine().AllObjects())
        if (o != bodyTemplate && o->GetComponent<AS_RagdollReplace>()) {
            ++bodies;
            EXPECT_EQ(o->transform()->position(), Vector3(0, 0, 40));
        }
    EXPECT_EQ(bodies, 1);
}

INSTANTIATE_TEST_SUITE_P(Aims, TestAnimalTest,
                         ::testing::Values(HuntCase{1.5f, 4}, HuntCase{0.5f, 10}),
                         [](const ::testing::TestParamInfo<HuntCase>& info) {
                             return info.param.aimY > 1.0f ? std::string("Head") : std::string("Body");
                         });

}  // namespace
}  // namespace game::testing
