// The practice range's living animals, played headless: the herd grazing along its patrol and bolting one
// second after the first shot, the pause, the charging boar, the roaming fox and the slot keeper.
#include <gtest/gtest.h>

#include <vector>

#include "animals/ai_charger.h"
#include "animals/enemy_roamer.h"
#include "animals/nev_mesh.h"
#include "animals/patrol_behavior.h"
#include "animals/slot_keeper.h"
#include "ballistics/animal_health.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/terrain.h"
#include "scenario_fixture.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

using tg::Vector3;

float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// What one run of the herd showed, for comparing frame times.
struct HerdRun {
    std::vector<float> firstArrival;  // game time each stag first reached a patrol point
    std::vector<Vector3> firstPoint;  // where
    float alarmDelay = 0.0f;          // game time from the shot to the alarm
    std::vector<float> safeAfter;     // game time from the alarm to within 2 m of the safety point
};

class RangeWildlifeTest : public ScenarioFixture {
protected:
    void Load() { ASSERT_TRUE(LoadFromList("campaign", "scenes/range.json")); }
    Vector3 Hunter() { return engine().FindWithTag("Player")->transform()->position(); }
    // The walkers that are game (birds walk their flight paths with the same component).
    std::vector<PatrolBehavior*> Herd() {
        std::vector<PatrolBehavior*> herd;
        for (PatrolBehavior* w : engine().FindObjectsOfType<PatrolBehavior>())
            if (w->GetComponent<AnimalHealth>()) herd.push_back(w);
        return herd;
    }
    // One press of the fire button ("Fire1"), released the frame after.
    void Fire() {
        tg::InputFrame press;
        press.keys = {tg::Key::Mouse0};
        input().Push(press);
        input().Push({});
    }
    HerdRun RunHerd(float dt);
};

HerdRun RangeWildlifeTest::RunHerd(float dt) {
    HerdRun run;
    Load();
    std::vector<PatrolBehavior*> herd = Herd();
    EXPECT_EQ(herd.size(), 2u);
    run.firstArrival.assign(herd.size(), -1.0f);
    run.firstPoint.resize(herd.size());

    // Twelve quiet seconds: the stags walk at their pace and stop on their points.
    for (int f = 0; f < static_cast<int>(12.0f / dt); ++f) {
        std::vector<Vector3> before;
        std::vector<bool> moving;
        for (PatrolBehavior* w : herd) {
            before.push_back(w->transform()->position());
            moving.push_back(w->patrolBehaviorState == PatrolBehavior::MovingToNextPatrolPoint);
        }
        Step(1, dt);
        for (size_t i = 0; i < herd.size(); ++i) {
            PatrolBehavior* w = herd[i];
            EXPECT_FALSE(w->GetComponent<NevMesh>()->enabled);
            const bool arrived = w->patrolBehaviorState == PatrolBehavior::WaitingForNextMove;
            if (moving[i] && !arrived)
                EXPECT_NEAR(Flat(before[i], w->transform()->position()), w->patrolWalkSpeed * dt, 1e-3f);
            if (moving[i] && arrived) {
                EXPECT_LT(Flat(w->transform()->position(), w->GetCurrentDestination()), 0.1f);
                if (run.firstArrival[i] < 0) {
                    run.firstArrival[i] = time().time;
                    run.firstPoint[i] = w->GetCurrentDestination();
                }
            }
        }
    }
    EXPECT_FALSE(FPSInputControllerShared::attack);

    // The shot; one second later the alarm, and the frame after it every stag runs for safety.
    Fire();
    const float shot = time().time;
    EXPECT_TRUE(StepUntil([] { return FPSInputControllerShared::attack; }, static_cast<int>(3.0f / dt), dt));
    run.alarmDelay = time().time - shot;
    const float alarm = time().time;
    Step(1, dt);
    std::vector<float> fromHunter;
    for (PatrolBehavior* w : herd) {
        EXPECT_FALSE(w->enabled);
        EXPECT_TRUE(w->GetComponent<NevMesh>()->enabled);
        fromHunter.push_back(Flat(w->transform()->position(), Hunter()));
    }
    run.safeAfter.assign(herd.size(), -1.0f);
    for (int f = 0; f < static_cast<int>(40.0f / dt); ++f) {
        Step(1, dt);
        bool all = true;
        for (size_t i = 0; i < herd.size(); ++i) {
            NevMesh* r = herd[i]->GetComponent<NevMesh>();
            if (run.safeAfter[i] < 0 && Flat(r->transform()->position(), r->safetypoint->position()) < 2.0f)
                run.safeAfter[i] = time().time - alarm;
            all = all && run.safeAfter[i] >= 0;
            if (time().time - alarm > 3.0f && run.safeAfter[i] < 0)
                EXPECT_GT(Flat(herd[i]->transform()->position(), Hunter()), fromHunter[i] + 5.0f);
        }
        if (all) break;
    }
    return run;
}

TEST_F(RangeWildlifeTest, TheHerdReachesTheSamePointsAtAboutTheSameTimeAtFifteenAndSixtyFrames) {
    const HerdRun sixty = RunHerd(1.0f / 60);
    TearDown();
    SetUp();
    const HerdRun fifteen = RunHerd(1.0f / 15);
    for (const HerdRun* r : {&sixty, &fifteen}) {
        EXPECT_NEAR(r->alarmDelay, 1.0f, 1.0f / 15 + 1e-3f);
        for (size_t i = 0; i < r->firstArrival.size(); ++i) {
            EXPECT_GT(r->firstArrival[i], 0.0f) << "stag " << i << " never reached a point";
            EXPECT_GT(r->safeAfter[i], 0.0f) << "stag " << i << " never reached safety";
        }
    }
    ASSERT_EQ(sixty.firstArrival.size(), fifteen.firstArrival.size());
    for (size_t i = 0; i < sixty.firstArrival.size(); ++i) {
        EXPECT_LT(Vector3::Distance(sixty.firstPoint[i], fifteen.firstPoint[i]), 1e-3f);
        EXPECT_NEAR(sixty.firstArrival[i], fifteen.firstArrival[i], 0.15f);
        EXPECT_NEAR(sixty.safeAfter[i], fifteen.safeAfter[i], 0.1f * sixty.safeAfter[i] + 0.2f);
    }
}

TEST_F(RangeWildlifeTest, APausedGameFreezesWalkersAndRunnersWhereTheyStand) {
    Load();
    Step(120);
    auto positions = [&] {
        std::vector<Vector3> p;
        for (PatrolBehavior* w : Herd()) p.push_back(w->transform()->position());
        for (NevMeshInstan* r : engine().FindObjectsOfType<NevMeshInstan>()) p.push_back(r->transform()->position());
        return p;
    };
    // The score pause (the animals test it) and the play controller's (time scale 0).
    auto frozen = [&](bool scorePause) {
        if (scorePause)
            ScoreShared::isPausee = true;
        else
            time().timeScale = 0.0f;
        Step(2);
        const std::vector<Vector3> held = positions();
        Step(120);
        const std::vector<Vector3> now = positions();
        ScoreShared::isPausee = false;
        time().timeScale = 1.0f;
        EXPECT_EQ(held.size(), now.size());
        EXPECT_GE(held.size(), 3u);
        for (size_t i = 0; i < held.size() && i < now.size(); ++i)
            EXPECT_LT(Vector3::Distance(held[i], now[i]), 1e-3f) << (scorePause ? "score pause " : "time scale 0 ") << i;
    };
    frozen(true);  // walkers before the shot
    frozen(false);
    Fire();
    ASSERT_TRUE(StepUntil([] { return FPSInputControllerShared::attack; }, 180));
    Step(60);
    frozen(true);  // runners after it
    frozen(false);
}

TEST_F(RangeWildlifeTest, TheBoarChargesHaltsShortAndGoresNoMoreOftenThanItsRepeatTime) {
    Load();
    AI* boar = engine().FindObjectOfType<AI>();
    ASSERT_NE(boar, nullptr);
    auto distance = [&] { return Vector3::Distance(boar->transform()->position(), Hunter()); };
    const float start = distance();
    EXPECT_LT(start, static_cast<float>(boar->chaseRange));
    for (int f = 0; f < 60 * 25; ++f) {
        Step();
        EXPECT_GE(distance(), boar->dontComeCloserRange - 1e-3f);
    }
    EXPECT_TRUE(boar->chasing);
    EXPECT_NEAR(distance(), static_cast<float>(boar->dontComeCloserRange), 0.2f);
    EXPECT_EQ(boar->strikes(), 0);  // 4 m is beyond its 3 m reach

    // Let it close in to 2 m: now it strikes, once per repeat time at most.
    boar->dontComeCloserRange = 2;
    std::vector<float> strikes;
    int seen = 0;
    for (int f = 0; f < 60 * 8; ++f) {
        Step();
        if (boar->strikes() > seen) {
            seen = boar->strikes();
            strikes.push_back(time().time);
        }
    }
    ASSERT_GE(strikes.size(), 3u);
    for (size_t i = 1; i < strikes.size(); ++i) EXPECT_GE(strikes[i] - strikes[i - 1], boar->attackRepeatTime - 1e-4f);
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

TEST_F(RangeWildlifeTest, AKilledSlotAnimalComesBackOnceAtItsOriginTheFrameAfter) {
    Load();
    auto* keeper = engine().FindObjectOfType<Enemy_Instantiate_me>();
    ASSERT_NE(keeper, nullptr);
    Step(60);
    const int made = keeper->made();
    const size_t animals = Animals().size();
    tg::Ref<tg::GameObject> other0 = keeper->enemyIns[0], other1 = keeper->enemyIns[1];
    tg::GameObject* victim = keeper->enemyIns[2].get();
    ASSERT_NE(victim, nullptr);
    victim->GetComponent<AnimalHealth>()->ApplyDamage(100000);
    Step();  // the death frame: the body is left and the animal removed at its end
    EXPECT_FALSE(keeper->enemyIns[2]);
    EXPECT_EQ(Animals().size(), animals - 1);
    Step();
    ASSERT_TRUE(keeper->enemyIns[2]);
    EXPECT_EQ(keeper->made(), made + 1);
    EXPECT_EQ(Animals().size(), animals);
    EXPECT_LT(Vector3::Distance(keeper->enemyIns[2]->transform()->position(),
                                engine().Find("Enemy_Origin_pt3")->transform()->position()),
              1e-3f);
    EXPECT_EQ(keeper->enemyIns[0], other0);
    EXPECT_EQ(keeper->enemyIns[1], other1);
    Step(10);
    EXPECT_EQ(keeper->made(), made + 1);
}

}  // namespace
}  // namespace game::testing
