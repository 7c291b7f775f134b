/*
 * Checks that a rise of the shared kill count puts a centred marker on the screen for about 0.3 s,
 * whatever the frame time. The tests change ScoreShared directly and step the engine; the marker
 * notices the change by itself, so a Step must come between a change and its check.
 */
#include "player/hit_marker.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/gui/gui_system.h"
#include "rifle_rig.h"

namespace game {
namespace {

class HitMarkerTest : public testing::GameFixture {
protected:
    void Build() {
        marker = Make("Rig")->AddComponent<HitMarker>();
        marker->Marker = testing::MakeTexture(8, 8);
        Step();
    }
    const tg::GuiDrawItem* Drawn() {
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (item.texture == marker->Marker.get()) return &item;
        return nullptr;
    }
    HitMarker* marker = nullptr;
};

TEST_F(HitMarkerTest, AHitShowsTheMarkerBrieflyAtAnyFrameRate) {
    struct Case {
        float dt;
    };
    for (Case c : {Case{1.0f / 60.0f}, Case{1.0f / 30.0f}, Case{1.0f / 10.0f}}) {
        // The framework has already set the fixture up, so each pass tears down first and leaves a
        // live one at the end.
        TearDown();
        SetUp();
        Build();
        Step(3, c.dt);
        EXPECT_EQ(Drawn(), nullptr) << c.dt;  // nothing before a hit
        ScoreShared::kills += 1;
        Step(1, c.dt);
        const tg::GuiDrawItem* shown = Drawn();
        ASSERT_NE(shown, nullptr) << c.dt;
        // Centred, a little over 7 % of the screen height across.
        EXPECT_NEAR(shown->rect.x + shown->rect.width / 2, 640.0f, 0.5f);
        EXPECT_NEAR(shown->rect.y + shown->rect.height / 2, 360.0f, 0.5f);
        EXPECT_GE(shown->rect.height, 0.07f * 720 - 0.5f);
        // Still up until 0.3 s have passed, gone after.
        float shownFor = c.dt;
        // Counting starts at one frame, already drawn; the 2 s cap ends the loop if the marker
        // never goes.
        while (Drawn() && shownFor < 2.0f) {
            Step(1, c.dt);
            shownFor += c.dt;
        }
        EXPECT_GE(shownFor, 0.3f - 1e-3f) << c.dt;
        EXPECT_LE(shownFor, 0.3f + 2 * c.dt + 1e-3f) << c.dt;
    }
}

TEST_F(HitMarkerTest, TheCountStartingAgainIsNoHitButTheNextRiseIs) {
    ScoreShared::kills = 7;
    // The count is 7 before the marker exists, so its starting value must not pass for a hit.
    Build();
    EXPECT_FALSE(marker->showing());
    ScoreShared::kills = 0;  // a new level
    Step();
    EXPECT_FALSE(marker->showing());
    ScoreShared::kills = 1;
    Step();
    EXPECT_TRUE(marker->showing());
    ScoreShared::isPausee = true;  // the pause panel hides it
    Step();
    EXPECT_EQ(Drawn(), nullptr);
}

}  // namespace
}  // namespace game
