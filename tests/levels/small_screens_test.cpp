// The continue screen, the G-key screenshot counter and the free hunt's objective.
#include <filesystem>
#include <fstream>

#include "levels/level_fixture.h"
#include "levels/mission.h"
#include "levels/screenshot_names.h"
#include "levels/take_screen_shot.h"
#include "levels/tap_to_continue.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_source.h"

namespace game::testing {
namespace {

// Plays three small parts of the levels: the continue screen, the screenshot counters and the free
// hunt's mission. Each test builds the objects it needs, runs frames through the engine, then
// reads the store, the drawn screen or loads_, the text record of requested scenes. Tests that
// enter a scene directly clear that record afterwards, so it holds only what the code under test
// asked for.
class SmallScreens : public LevelFixture {};

TEST_F(SmallScreens, TheContinueScreenPlaysMusicOnlyForExactlyTrueAndLeadsToSceneOne) {
    struct Case {
        const char* music;
        bool on;
    };
    // The comparison is exact, case included: "true" and an empty string leave the music off just
    // as "False" does.
    for (const Case& k : {Case{"True", true}, Case{"true", false}, Case{"", false}, Case{"False", false}}) {
        engine().LoadSceneNow(14);
        loads_.clear();
        store().SetString("MusicOn", k.music);
        tg::GameObject* o = Make("Continue");
        auto* music = o->AddComponent<tg::AudioSource>();
        o->AddComponent<tap_to_continue>();
        Step();
        EXPECT_EQ(static_cast<bool>(music->enabled), k.on) << k.music;
        // The music is settled in the first frame, the load is checked after the second.
        Step();
        EXPECT_EQ(loads_, ",1") << k.music;
    }
}

// The counters of the Z and G keys restart with every scene or run: numbers whose file exists are skipped.
TEST_F(SmallScreens, ScreenshotNumbersSkipFilesThatExist) {
    const auto dir = std::filesystem::temp_directory_path() / ("tg_shots_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Set before ScreenshotsDir is asked, since the pictures' folder depends on the data folder.
    engine().info().dataDir = dir.string();
    const std::filesystem::path shots = tg::ScreenshotsDir(engine());
    std::filesystem::create_directories(shots);
    EXPECT_EQ(NextFreeScreenshotNumber(engine(), "ScreenShot", 0), 0);
    for (int n : {0, 1, 3}) std::ofstream(shots / ("ScreenShot" + std::to_string(n) + ".png")) << "x";
    // With 0, 1 and 3 taken, a search from 0 stops at the gap, 2; a search from 3 never goes back
    // to it and gives 4.
    EXPECT_EQ(NextFreeScreenshotNumber(engine(), "ScreenShot", 0), 2);
    EXPECT_EQ(NextFreeScreenshotNumber(engine(), "ScreenShot", 3), 4);
    std::filesystem::remove_all(dir);
}

TEST_F(SmallScreens, TheGKeyCountsItsNumberFromZeroOnAFreshInstall) {
    engine().info().dataDir = (std::filesystem::temp_directory_path() / "tg_no_shots_here").string();
    auto* shot = Make("Shot")->AddComponent<takeScreenShot>();
    Key(tg::Key::G);
    EXPECT_EQ(store().GetInt("number"), 1);
    EXPECT_EQ(shot->resolution, std::to_string(engine().info().screenWidth) + "X" + std::to_string(engine().info().screenHeight));
    Key(tg::Key::G);
    EXPECT_EQ(store().GetInt("number"), 2);
}

TEST_F(SmallScreens, TheFreeHuntIsCompleteOnlyWhenNoEnemyAndNoAuntiIsLeft) {
    engine().LoadSceneNow(12);
    loads_.clear();
    tg::GameObject* enemy = Make("Deer");
    // Both tags count towards enimiesleft, so one object of each gives 2.
    enemy->SetTag("Enemy");
    tg::GameObject* other = Make("Bird");
    other->SetTag("aunti");
    tg::GameObject* rig = Make("Player");
    auto* m = Make("Mission")->AddComponent<mission>();
    m->player = rig;
    m->guiSkin = tg::Asset<tg::GUISkin>(skin_);
    Step();
    EXPECT_EQ(m->enimiesleft, 2);
    engine().Destroy(enemy);
    Step(2);
    EXPECT_EQ(m->enimiesleft, 1);
    EXPECT_FALSE(Drawn(14));
    EXPECT_TRUE(rig->activeSelf());
    // Locked by hand, so the later check shows that completing the hunt releases the cursor.
    tg::SetCursorLocked(engine(), true);
    engine().Destroy(other);
    Step(2);
    EXPECT_TRUE(Drawn(14) && Drawn(10) && Drawn(11));
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_FALSE(tg::CursorLocked(engine()));
    EXPECT_TRUE(tg::CursorVisible(engine()));
    ASSERT_TRUE(Press(14));
    EXPECT_EQ(loads_, ",2");
}

}  // namespace
}  // namespace game::testing
