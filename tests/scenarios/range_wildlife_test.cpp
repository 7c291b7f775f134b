// The practice range's living animals in process, for what the game binary cannot be made to show: the score
// pause and the roaming fox on the ground. The rest runs through the binary (range_wildlife_binary_test.cpp).
#include <gtest/gtest.h>

#include <vector>

#include "animals/enemy_roamer.h"
#include "animals/nev_mesh.h"
#include "animals/patrol_behavior.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/terrain.h"
#include "scenario_fixture.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

using tg::Vector3;

float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

class RangeWildlifeTest : public ScenarioFixture {
protected:
    void Load() { ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json")); }
    // The herd's walkers: those that run for safety once alarmed (birds walk their flight paths with the same
    // component, the meadow's boars only walk).
    std::vector<PatrolBehavior*> Herd() {
        std::vector<PatrolBehavior*> herd;
        for (PatrolBehavior* w : engine().FindObjectsOfType<PatrolBehavior>())
            if (w->GetComponent<NevMesh>()) herd.push_back(w);
        return herd;
    }
    // One press of the fire button ("Fire1"), released the frame after.
    void Fire() {
        tg::InputFrame press;
        press.keys = {tg::Key::Mouse0};
        input().Push(press);
        input().Push({});
    }
};

// The score pause (a level's score display raises it; the range has none, so the binary tests pause with the
// play controller instead) freezes the animals too.
TEST_F(RangeWildlifeTest, TheScorePauseFreezesWalkersAndRunnersWhereTheyStand) {
    Load();
    Step(120);
    auto positions = [&] {
        std::vector<Vector3> p;
        for (PatrolBehavior* w : Herd()) p.push_back(w->transform()->position());
        for (NevMeshInstan* r : engine().FindObjectsOfType<NevMeshInstan>()) p.push_back(r->transform()->position());
        return p;
    };
    auto frozen = [&] {
        ScoreShared::isPausee = true;
        Step(2);
        const std::vector<Vector3> held = positions();
        Step(120);
        const std::vector<Vector3> now = positions();
        ScoreShared::isPausee = false;
        EXPECT_EQ(held.size(), now.size());
        EXPECT_GE(held.size(), 3u);
        for (size_t i = 0; i < held.size() && i < now.size(); ++i)
            EXPECT_LT(Vector3::Distance(held[i], now[i]), 1e-3f) << i;
    };
    frozen();  // walkers before the shot
    Fire();
    ASSERT_TRUE(StepUntil([] { return FPSInputControllerShared::attack; }, 180));
    Step(60);
    frozen();  // runners after it
}

TEST_F(RangeWildlifeTest, TheFoxRoamsOverTheGroundAllTheTime) {
    Load();
    Enemy* fox = engine().FindObjectOfType<Enemy>();
    ASSERT_NE(fox, nullptr);
    auto* terrain = engine().FindObjectOfType<tg::Terrain>();
    // The ground it covers, not how far it ends from the start: its random points may lead it back.
    Vector3 at = fox->transform()->position();
    float covered = 0.0f;
    for (int f = 0; f < 60 * 10; ++f) {
        Step();
        const Vector3 now = fox->transform()->position();
        covered += Flat(at, now);
        at = now;
        ASSERT_NEAR(now.y, terrain->SampleHeight(now), 1e-3f) << "frame " << f;
    }
    EXPECT_GT(covered, 10.0f);
}

}  // namespace
}  // namespace game::testing
