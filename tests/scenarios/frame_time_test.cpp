#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ballistics/as_bullet.h"
#include "bot/bot_player.h"
#include "bot/bot_tally.h"
#include "platform/input/scripted_input.h"
#include "player/gun.h"
#include "scenario_fixture.h"
#include "shared/shared_state.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

// The frame times every scenario here plays at; budgets are game time, so each runs the same minute.
const std::vector<float> kFrameTimes = {1.0f / 60, 1.0f / 30, 1.0f / 10, 1.0f / 4};
constexpr float kMinute = 60.0f;

struct Figures {
    int shots = 0, hits = 0;
    double hitsPerShot() const { return shots ? static_cast<double>(hits) / shots : 0.0; }
};

void ExpectWithinTenPercent(double value, double reference, const char* what) {
    EXPECT_LE(std::abs(value - reference), 0.1 * reference) << what << ": " << value << " against " << reference;
}

std::string FrameName(float dt) { return "dt 1/" + std::to_string(static_cast<int>(std::lround(1.0f / dt))); }

class FrameTimeScenario : public ScenarioFixture {
protected:
    // A fresh engine for each run, so runs at different frame times start alike.
    void Restart() {
        TearDown();
        SetUp();
    }
    Figures PlayFor(float seconds, float dt, bot::BotTally& tally) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            tally.Observe(engine());
        }
        return {tally.shots(), tally.hits()};
    }
};

// The rig's resting aim on one board at 20, 40 or 60 m, the trigger ("Fire1", left Ctrl) held for a minute.
// The recoil dies away per frame (by the look controller's own rule, like its smoothing), so at a low frame
// rate the view is still kicked up at the next shot; the guns here kick 0 so the aim stays fixed and the
// figures measure the shot road alone: the action's cycle, the bullets and their rays.
struct HeldTriggerCase {
    int gun;       // "GunSelect": 0 bolt-action rifle, 1 semi-automatic carbine, 2 scoped rifle
    int distance;  // metres to the board
};

void PrintTo(const HeldTriggerCase& c, std::ostream* os) { *os << "gun " << c.gun << " at " << c.distance << " m"; }

class HeldTriggerTest : public FrameTimeScenario, public ::testing::WithParamInterface<HeldTriggerCase> {
protected:
    Figures HoldTheTrigger(float dt) {
        Restart();
        store().SetInt(keys::GunSelect, GetParam().gun);
        EXPECT_TRUE(LoadFixture("frame_time/held_trigger.json").empty());
        for (int d : {20, 40, 60})
            if (d != GetParam().distance) engine().Find("Board" + std::to_string(d))->SetActive(false);
        for (Gun* gun : engine().FindObjectsOfType<Gun>(true)) gun->KickPower = 0.0f;
        tg::InputFrame held;
        held.keys = {tg::Key::LeftControl};
        input().Hold(held);
        bot::BotTally tally;
        return PlayFor(kMinute, dt, tally);
    }
};

TEST_P(HeldTriggerTest, ShotsPerMinuteAndHitsPerShotDoNotDependOnTheFrameTime) {
    const Figures reference = HoldTheTrigger(kFrameTimes.front());
    ASSERT_GT(reference.shots, 20);
    ASSERT_GT(reference.hitsPerShot(), 0.9);
    for (float dt : kFrameTimes) {
        SCOPED_TRACE(FrameName(dt));
        const Figures f = HoldTheTrigger(dt);
        ExpectWithinTenPercent(f.shots, reference.shots, "shots per minute");
        ExpectWithinTenPercent(f.hitsPerShot(), reference.hitsPerShot(), "hits per shot");
    }
}

INSTANTIATE_TEST_SUITE_P(GunsAndRanges, HeldTriggerTest,
                         ::testing::Values(HeldTriggerCase{0, 20}, HeldTriggerCase{0, 40}, HeldTriggerCase{0, 60},
                                           HeldTriggerCase{1, 20}, HeldTriggerCase{1, 60}, HeldTriggerCase{2, 40},
                                           HeldTriggerCase{2, 60}),
                         [](const auto& info) {
                             return "Gun" + std::to_string(info.param.gun) + "At" +
                                    std::to_string(info.param.distance) + "m";
                         });

// The bot aims through the per-frame look smoothing, so it may take longer at a low frame rate; what it
// hits of what it fires must not change. Shots are the bullets fired; a shot hits when its bullet strikes in
// a frame in which the hits on "Enemy" targets rose. The bullet cam is off: it swaps a kill shot's bullet
// for the one its rig carries.
class BotFrameTimeTest : public FrameTimeScenario, public ::testing::WithParamInterface<int> {
protected:
    Figures Hunt(float dt) {
        Restart();
        store().SetInt(keys::GunSelect, GetParam());
        store().SetString(keys::BulletCam, keys::False);
        EXPECT_TRUE(LoadFixture("frame_time/bot_range.json").empty());
        AddBotPlayer(engine());
        struct Seen {
            tg::Ref<AS_Bullet> bullet;
            int strikes = 0;
            bool hit = false;
        };
        std::vector<Seen> seen;
        const int frames = static_cast<int>(std::lround(kMinute / dt));
        for (int i = 0; i < frames; ++i) {
            const int kills = ScoreShared::kills;
            Step(1, dt);
            const bool scored = ScoreShared::kills > kills;
            for (AS_Bullet* b : engine().FindObjectsOfType<AS_Bullet>()) {
                auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.bullet == b; });
                if (it == seen.end()) it = seen.insert(seen.end(), Seen{b});
                if (b->hitcount > it->strikes && scored) it->hit = true;
                it->strikes = b->hitcount;
            }
        }
        Figures f;
        for (const Seen& s : seen) f.shots += 1, f.hits += s.hit ? 1 : 0;
        return f;
    }
};

TEST_P(BotFrameTimeTest, HitsPerShotDoNotDependOnTheFrameTime) {
    const Figures reference = Hunt(kFrameTimes.front());
    ASSERT_GT(reference.shots, 10);
    for (float dt : kFrameTimes) {
        SCOPED_TRACE(FrameName(dt));
        const Figures f = Hunt(dt);
        ASSERT_GT(f.shots, 0);
        ExpectWithinTenPercent(f.hitsPerShot(), reference.hitsPerShot(), "hits per shot");
    }
}

INSTANTIATE_TEST_SUITE_P(Guns, BotFrameTimeTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "GunSelect" + std::to_string(info.param); });

}  // namespace
}  // namespace game::testing
