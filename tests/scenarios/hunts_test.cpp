// The hunts list as shipped: a fresh player walks from the main menu to the fox's first hunt, the bot wins
// it and the second hunt opens; every hunt records the next one when its last animal is gone; the four
// hunts of an animal grow harder.
#include <cmath>
#include <string>
#include <vector>

#include "../menus/menu_test_support.h"
#include "ballistics/animal_health.h"
#include "bot/bot_player.h"
#include "menus/hunt_progress.h"
#include "platform/core/transform.h"
#include "platform/render/render_settings.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

// Position in these two arrays matters: EveryHunt works out file, scene index and store key from
// it, so both must stay parallel and in the order of the hunts list.
const char* const kAnimals[] = {"fox", "stag", "wolf", "boar", "rhino", "hippo"};
const char* const kNames[] = {"Fox", "Stag", "Wolf", "Boar", "Rhino", "Hippo"};

class Hunts : public MenuFixture {
protected:
    static std::string File(int animal, int hunt) {
        return std::string("scenes/hunt_") + kAnimals[animal] + std::to_string(hunt) + ".json";
    }
    // Needs a loaded scene with an object tagged "Player", since front() is taken unchecked.
    tg::Vector3 Hunter() { return engine().FindGameObjectsWithTag("Player").front()->transform()->position(); }
};

TEST_F(Hunts, AFreshPlayerWalksFromTheMenuToTheFoxAndWinningOpensTheSecondHunt) {
    ASSERT_TRUE(LoadFromList("hunts", "scenes/main_menu.json"));
    Step();
    Press(1);   // PLAY
    Press(26);  // group 1: the fox page
    ASSERT_TRUE(WaitForScene(1, 5));
    Step();
    Press(6);   // CHOOSE
    EXPECT_FALSE(ShowsButton(3));  // hunt 2 locked
    Press(2);   // HUNT 1
    ASSERT_TRUE(WaitForScene(7, 5));
    Step();
    AddBotPlayer(engine());
    // The stored key is what shows the win; the bot gets up to 10800 steps to earn it.
    ASSERT_TRUE(StepUntil([&] { return store().GetInt(keys::Fox2) == 1; }, 60 * 180));
    Step(3);
    Press(20);  // NEXT HUNT
    EXPECT_TRUE(WaitForScene(8, 5));
    // Returns straight to the fox page with the same store, so hunt 2 should now show while hunt 3
    // stays locked.
    engine().LoadSceneNow(1);
    Step(2);
    Press(6);
    EXPECT_TRUE(ShowsButton(3));  // hunt 2 open
    EXPECT_FALSE(ShowsButton(4));
}

class EveryHunt : public Hunts, public ::testing::WithParamInterface<int> {};

TEST_P(EveryHunt, RecordsTheNextHuntOnceItsLastAnimalIsGone) {
    // Four hunts to an animal: parameter 5 gives animal 1, hunt 2, so scenes/hunt_stag2.json at
    // scene 12 with next key "Stag3". A fourth hunt has no next key.
    const int animal = GetParam() / 4, hunt = GetParam() % 4 + 1;
    ASSERT_TRUE(LoadFromList("hunts", File(animal, hunt)));
    EXPECT_EQ(engine().sceneIndex(), 7 + GetParam());
    auto* progress = engine().FindObjectOfType<HuntProgress>();
    ASSERT_NE(progress, nullptr);
    const std::string key = hunt < 4 ? std::string(kNames[animal]) + std::to_string(hunt + 1) : "";
    EXPECT_EQ(progress->nextKey, key);
    Step(5);
    // Without this, a hunt that counted as won from the start would pass the wait below for
    // nothing.
    EXPECT_FALSE(progress->won);
    for (AnimalHealth* a : Animals()) engine().Destroy(a->gameObject());
    ASSERT_TRUE(StepUntil([&] { return progress->won; }, 10));
    if (!key.empty()) {
        EXPECT_EQ(store().GetInt(key), 1);
    }
    EXPECT_EQ(ShowsButton(20) || ShowsButton(19), progress->nextScene >= 0);
}

INSTANTIATE_TEST_SUITE_P(Hunts, EveryHunt, ::testing::Range(0, 24));

class AnimalsHunts : public Hunts, public ::testing::WithParamInterface<int> {};

TEST_P(AnimalsHunts, GrowHarderFromTheFirstToTheFourth) {
    // The first hunt passes these distance and fog seeds easily, but the count seed of 0 still
    // demands at least one animal.
    float lastDistance = 0, lastFog = 1e9f;
    size_t lastCount = 0;
    for (int hunt = 1; hunt <= 4; ++hunt) {
        ASSERT_TRUE(LoadFromList("hunts", File(GetParam(), hunt)));
        const std::vector<AnimalHealth*> animals = Animals();
        float distance = 0;
        for (AnimalHealth* a : animals) distance += (a->transform()->position() - Hunter()).magnitude();
        // A mean, so more animals alone do not raise it: two at 40 m and 60 m give 50. An empty
        // hunt gives NaN here and fails the checks below.
        distance /= static_cast<float>(animals.size());
        const float fog = engine().FindObjectOfType<tg::RenderSettings>()->fogEndDistance;
        EXPECT_GT(animals.size(), lastCount) << "hunt " << hunt;
        EXPECT_GT(distance, lastDistance) << "hunt " << hunt;
        EXPECT_LT(fog, lastFog) << "hunt " << hunt;
        lastCount = animals.size();
        lastDistance = distance;
        lastFog = fog;
    }
}

INSTANTIATE_TEST_SUITE_P(Hunts, AnimalsHunts, ::testing::Range(0, 6));

}  // namespace
}  // namespace game::testing
