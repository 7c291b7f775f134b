// The animal pages of the hunts list as shipped (scenes 1 to 6), played headless: the arrows, the choose
// button, the locks of hunts 2 to 4 from the stored keys, and the scenes the hunt buttons load.
#include <string>
#include <vector>

#include "menu_test_support.h"
#include "menus/hunt_choice.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_list.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

enum Style { kPrevious = 0, kNext = 1, kHunt1 = 2, kChoose = 6, kLock = 7 };

class AnimalPages : public MenuFixture {
protected:
    // The shipped hunts list, with empty stand-ins for any hunt scene it does not hold yet.
    void Open(int page) {
        std::vector<tg::SceneProblem> problems;
        auto list = tg::ReadSceneList(TALLGRASS_CONTENT_DIR, "hunts", problems);
        ASSERT_TRUE(list);
        ASSERT_GE(list->scenes.size(), 7u);
        while (list->scenes.size() < 31) list->scenes.push_back("scenes/placeholder.json");
        tg::InstallSceneList(engine(), *list);
        engine().LoadSceneNow(page);
        Step(2);
    }
    hunt_choice* page() { return engine().FindObjectOfType<hunt_choice>(); }
    int OpenHunts() {  // hunts 2..4 drawn as buttons
        int n = 0;
        for (int style = 3; style <= 5; ++style) n += ShowsButton(style);
        return n;
    }
};

TEST_F(AnimalPages, EveryPageOnAFreshStoreOpensHuntOneOnly) {
    for (int scene = 1; scene <= 6; ++scene) {
        Open(scene);
        ASSERT_TRUE(page()) << scene;
        EXPECT_FALSE(page()->title.empty());
        Press(kChoose);
        EXPECT_TRUE(ShowsButton(kHunt1)) << scene;
        EXPECT_EQ(OpenHunts(), 0) << scene;
        EXPECT_EQ(InStyle(kLock, tg::GuiWidget::Button).size(), 3u) << scene;
    }
}

struct KeyCase {
    int scene;
    const char* key;
    int value;
    int openHunts;
};

class HuntKeys : public AnimalPages, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HuntKeys, AHuntOpensWhenItsKeyHoldsOne) {
    store().SetInt(GetParam().key, GetParam().value);
    Open(GetParam().scene);
    Press(kChoose);
    EXPECT_EQ(OpenHunts(), GetParam().openHunts);
}

INSTANTIATE_TEST_SUITE_P(Menu, HuntKeys,
                         ::testing::Values(KeyCase{1, keys::Fox2, 1, 1}, KeyCase{1, keys::Fox2, 2, 0},
                                           KeyCase{3, keys::Wolf3, 1, 1},  // opens the third wolf hunt only
                                           KeyCase{3, keys::Wolf4, 1, 1}, KeyCase{6, keys::Hippo4, 1, 1},
                                           KeyCase{5, keys::Fox2, 1, 0}));

TEST_F(AnimalPages, HuntButtonsLoadTheAnimalsHunts) {
    for (const char* key : {keys::Boar2, keys::Boar3, keys::Boar4}) store().SetInt(key, 1);
    for (int hunt = 1; hunt <= 4; ++hunt) {
        Open(4);
        Press(kChoose);
        Press(kHunt1 + hunt - 1);
        EXPECT_TRUE(WaitForScene(19 + hunt - 1, 5)) << hunt;
    }
}

TEST_F(AnimalPages, ArrowsLeadToTheNeighboursAndTheFoxBackToTheMenu) {
    Open(6);
    EXPECT_FALSE(ShowsButton(kNext));
    Press(kPrevious);
    EXPECT_TRUE(WaitForScene(5, 5));
    Step();
    Press(kNext);
    EXPECT_TRUE(WaitForScene(6, 5));
    Open(1);
    Press(kPrevious);
    EXPECT_TRUE(WaitForScene(0, 5));
}

TEST_F(AnimalPages, ThePreviousArrowStillWorksUnderTheHuntScreen) {
    Open(2);
    Press(kChoose);
    ASSERT_TRUE(page()->stag);
    ClickAt({0.075f * 1280, 0.475f * 720});
    EXPECT_TRUE(WaitForScene(1, 5));
}

TEST_F(AnimalPages, BackClosesTheHuntScreen) {
    Open(3);
    Press(kChoose);
    ASSERT_TRUE(page()->wolf);
    ClickAt({0.075f * 1280, 0.875f * 720});
    EXPECT_FALSE(page()->wolf);
}

// The hunt screen's picture all but hides the valley: the page's camera rests while it is up.
TEST_F(AnimalPages, TheValleyIsNotDrawnUnderTheHuntScreen) {
    Open(4);
    tg::Camera* camera = page()->backdrop.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->enabled);
    Press(kChoose);
    ASSERT_TRUE(page()->boar);
    Step(1);
    EXPECT_FALSE(camera->enabled);
    ClickAt({0.075f * 1280, 0.875f * 720});
    ASSERT_FALSE(page()->boar);
    Step(1);
    EXPECT_TRUE(camera->enabled);
}

}  // namespace
}  // namespace game::testing
