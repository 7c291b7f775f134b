// The same scene, seed and input give the same state after N frames: the hunt is replayable.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "bot/bot_player.h"
#include "scenario_fixture.h"
#include "shared/shared_state.h"

namespace game {
namespace {

// A hash of every object's name, activity and world pose plus the counters the hunt moves.
uint64_t StateHash(tg::Engine& engine) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (tg::GameObject* o : engine.AllObjects()) {
        // Objects are listed in no set order, so each contributes on its own and the sum is kept.
        uint64_t saved = h;
        h = 1469598103934665603ull;
        mix(o->name().data(), o->name().size());
        bool active = o->activeInHierarchy();
        mix(&active, sizeof active);
        tg::Vector3 p = o->transform()->position();
        tg::Quaternion q = o->transform()->rotation();
        mix(&p, sizeof p);
        mix(&q, sizeof q);
        h = saved + h;
    }
    int counters[] = {ScoreShared::score, ScoreShared::kills, Status5Shared::died, Status1Shared::died};
    mix(counters, sizeof counters);
    return h;
}

class Determinism : public testing::ScenarioFixture {
protected:
    uint64_t Run(uint64_t seed, int frames) {
        TearDown();
        seed_ = seed;
        SetUp();
        if (!LoadFromList("campaign", "scenes/range.json")) return 0;
        AddBotPlayer(engine());
        Step(frames);
        return StateHash(engine());
    }
};

TEST_F(Determinism, SameSeedAndInputGiveTheSameStateAfterManyFrames) {
    const uint64_t a = Run(7, 900);
    const uint64_t b = Run(7, 900);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(a, b);
    EXPECT_GT(ScoreShared::kills, 0);  // the run did something worth repeating
}

}  // namespace
}  // namespace game
