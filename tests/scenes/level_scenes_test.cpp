// The shipped level scenes, loaded headless: each holds the parts a level needs, wired, and its animals
// stand on its own ground.
#include "ballistics/animal_health.h"
#include "levels/button_disable.h"
#include "levels/level_controller.h"
#include "levels/score.h"
#include "platform/physics/terrain.h"
#include "play/game_play.h"
#include "scenarios/scenario_fixture.h"

namespace game::testing {
namespace {

// The parameter is a scene path, so each test below runs once per level, and a failure names the
// level it came from.
class LevelScenes : public ScenarioFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelScenes, HoldTheRigTheControllerTheScoreAndTheHiderWired) {
    ASSERT_TRUE(LoadFromList("campaign", GetParam()));
    SkipIntro();  // the opening shot holds the hunter off
    auto* c = engine().FindObjectOfType<LevelController>(true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(engine().FindObjectsOfType<LevelController>(true).size(), 1u);
    // ASSERT rather than EXPECT, because cam and guiSkin are dereferenced further down and a
    // missing one must end the test here.
    ASSERT_TRUE(c->player && c->cam && c->guiSkin && c->time && c->missioncomplete && c->levelfail);
    EXPECT_EQ(c->player.get(), engine().FindWithTag("Player"));
    EXPECT_FALSE(c->cam->activeSelf());
    auto* play = engine().FindObjectOfType<GamePlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->fpsController && play->fpsInputController && play->gunHandle);
    auto* hider = engine().FindObjectOfType<PanelHider>();
    ASSERT_NE(hider, nullptr);
    // The hider must point at an object before the next line can look for the Score on it.
    ASSERT_TRUE(hider->ScoreDisable);
    EXPECT_NE(hider->ScoreDisable->GetComponent<Score>(), nullptr);
    EXPECT_EQ(c->guiSkin->customStyles.size(), 62u);
}

TEST_P(LevelScenes, EveryAnimalStandsOnTheGround) {
    ASSERT_TRUE(LoadFromList("campaign", GetParam()));
    auto* land = engine().FindObjectOfType<tg::Terrain>();
    ASSERT_NE(land, nullptr);
    // Without this check a level with no animals would pass, as the loop would never run.
    ASSERT_FALSE(Animals().empty());
    for (AnimalHealth* a : Animals()) {
        const tg::Vector3 p = a->transform()->position();
        // The tolerance works both ways: over ground at 3.0, an animal at 3.15 passes, while one
        // floating at 3.25 or sunk to 2.75 fails.
        EXPECT_NEAR(p.y, land->SampleHeight(p), 0.2f) << a->gameObject()->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelScenes,
                         ::testing::Values("scenes/level1.json", "scenes/level2.json", "scenes/level3.json",
                                           "scenes/level4.json", "scenes/level5.json", "scenes/level6.json",
                                           "scenes/level7.json", "scenes/level8.json", "scenes/level9.json",
                                           "scenes/level10.json"),
                         [](const auto& info) {
                             // Skips the seven characters of "scenes/", and the next line cuts at
                             // the dot, so "scenes/level10.json" becomes "level10"; gtest rejects
                             // slashes and dots in test names.
                             std::string n = info.param + 7;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace game::testing
