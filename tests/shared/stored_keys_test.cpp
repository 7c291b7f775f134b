// Every stored setting as a player meets it: one part of the game writes it, the game ends (the store commits
// as at a clean exit), a new game starts on the same data folder, and the part that reads the setting acts
// on it. Each row first reads on a fresh folder, so a row only passes when the reading depends on the write.
#include <cmath>
#include <filesystem>
#include <string>

#include "../binary_runner.h"
#include "../menus/menu_test_support.h"
#include "ballistics/animal_health.h"
#include "ballistics/bullet_cam_spawner.h"
#include "levels/level_controller.h"
#include "levels/score.h"
#include "menus/hunt_progress.h"
#include "menus/menucomplete.h"
#include "levels/level_rules.h"
#include "levels/timer_classes.h"
#include "platform/ads/house_ads.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/gui/gui_skin.h"
#include "platform/scene/scene_list.h"
#include "play/game_play.h"
#include "player/change_weapon.h"

namespace game::testing {
namespace {

// Custom styles of the shipped menus (docs/menus.md).
enum Style {
    kMenuSettings = 3, kMenuMusicOn = 17, kMenuSoundOn = 18,  // main menu
    kSelectPlay = 1, kSelectGun1 = 36, kSelectGun2 = 37, kSelectLevel4 = 23,  // level selection
    kPageChoose = 6, kPageHunt2 = 3,  // an animal's page
    kWonNext = 11  // a level's won screen
};

class StoredAcrossRestarts : public MenuFixture {
public:
    void SetUp() override {
        storeFile_ = std::filesystem::path(dir_.Path("data")) / "settings.db";
        MenuFixture::SetUp();
        ASSERT_TRUE(store().OnDisk());
    }
    // The game ends and starts again: a new engine, a new store on the same file, program-start shared state.
    void Restart() {
        TearDown();
        SetUp();
    }

    // --- writers: each does what a player does to change one setting ---

    void SwitchTheSoundOffInTheMainMenu() {
        MainMenuSettings();
        Press(kMenuSoundOn);
    }
    void SwitchTheMusicOffInTheMainMenu() {
        MainMenuSettings();
        Press(kMenuMusicOn);
    }
    void SwitchTheBulletCamOffInTheMainMenu() {
        MainMenuSettings();
        for (const tg::GuiDrawItem& item : Drawn().items)
            if (item.widget == tg::GuiWidget::Button && item.text.rfind("BULLET CAM", 0) == 0) {
                ClickAt({item.rect.x + item.rect.width * 0.5f, item.rect.y + item.rect.height * 0.5f});
                return;
            }
        ADD_FAILURE() << "no bullet cam switch";
    }
    void EarnFortyInALevel() { Earn(40); }
    void EarnEnoughForTheSecondGun() { Earn(320); }
    void BuyAndChooseTheSecondGun() {
        Earn(400);
        LevelSelection();
        Press(kSelectPlay);
        Press(kSelectGun2);
    }
    void WinTheLevelThatOpensLevelFour() {
        store().SetString(tg::kNoAdsKey, "True");  // a player with adverts off: no advert over the won screen
        ASSERT_TRUE(LoadFromList("campaign", "scenes/level6.json"));
        SkipIntro();
        TimerClass5::enemyLength = kTimerClass5Rules.target;  // every hit the level asks for
        ASSERT_TRUE(StepUntil([&] { return ShowsButton(kWonNext); }, 300));
        const int next = engine().sceneIndex() + 1;
        Press(kWonNext);
        ASSERT_TRUE(WaitForScene(next, 300));
    }
    void WinTheFirstFoxHunt() {
        ASSERT_TRUE(LoadFromList("hunts", "scenes/hunt_fox1.json"));
        auto* progress = engine().FindObjectOfType<HuntProgress>();
        ASSERT_TRUE(progress);
        for (AnimalHealth* a : Animals()) engine().Destroy(a->gameObject());
        ASSERT_TRUE(StepUntil([&] { return progress->won; }, 10));
    }

    // --- readers: each returns what the reading part does ---

    int LevelVolumePercent() {
        EmptyLevel();
        auto* play = Make("Player")->AddComponent<GamePlay>();
        play->guiSkin = tg::Asset<tg::GUISkin>(skin_);
        Step();
        return static_cast<int>(std::lround(tg::AudioListener::volume(engine()) * 100.0f));
    }
    int LevelSelectionMusicPlays() {
        LevelSelection();
        return engine().FindObjectOfType<Menucomplete>()->GetComponent<tg::AudioSource>()->enabled;
    }
    int ShotsMayBeFilmed() {
        EmptyLevel();
        return Make("Bullet")->AddComponent<BulletCamSpawner>()->Allowed();
    }
    int MoneyAtTheStartOfALevel() {
        EmptyLevel();
        MakeScore();
        Step();
        return Score::score;
    }
    int SecondGunOffered() {
        LevelSelection();
        Press(kSelectPlay);
        return ShowsButton(kSelectGun2);
    }
    int GunInHand() {  // 1, 2 or 3
        EmptyLevel();
        tg::GameObject* rig = Make("Player");
        auto* holder = rig->AddComponent<ChangeWeapon>();
        tg::GameObject* guns[] = {Make("Gun1", rig), Make("Gun2", rig), Make("Gun3", rig)};
        holder->Gun1 = guns[0];
        holder->Gun2 = guns[1];
        holder->Gun3 = guns[2];
        Step();
        int inHand = 0;
        for (int k = 0; k < 3; ++k)
            if (guns[k]->activeSelf()) inHand = inHand ? -1 : k + 1;  // -1: more than one
        return inHand;
    }
    int LevelFourOffered() {
        LevelSelection();
        Press(kSelectPlay);
        Press(kSelectGun1);
        return ShowsButton(kSelectLevel4);
    }
    int SecondFoxHuntOpen() {
        EXPECT_TRUE(LoadFromList("hunts", "scenes/page_fox.json"));
        Step();
        Press(kPageChoose);
        return ShowsButton(kPageHunt2);
    }

private:
    void MainMenuSettings() {
        ASSERT_TRUE(LoadFromList("campaign", "scenes/main_menu.json"));
        Step();
        Press(kMenuSettings);
    }
    void LevelSelection() {
        ASSERT_TRUE(LoadFromList("campaign", "scenes/level_select.json"));
        Step();
    }
    // An empty scene standing in for a level (the sixth of a list of stand-ins).
    void EmptyLevel() {
        tg::SceneList scenes{"campaign", "", {}};
        scenes.scenes.assign(10, "scenes/placeholder.json");
        tg::InstallSceneList(engine(), scenes);
        engine().LoadSceneNow(6);
        Step();
    }
    Score* MakeScore() {
        auto* s = Make("Score")->AddComponent<Score>();
        s->guiSkin = tg::Asset<tg::GUISkin>(skin_);
        return s;
    }
    // A level's money display through a hit worth `money`.
    void Earn(int money) {
        EmptyLevel();
        MakeScore();
        Step();
        Score::score += money;
        Step();
    }

    tg::testing::TempDir dir_;
    std::shared_ptr<tg::GUISkin> skin_ = [] {
        auto skin = std::make_shared<tg::GUISkin>();
        skin->customStyles.resize(62);
        skin->IndexCustomStyles();
        return skin;
    }();
};

struct Row {
    const char* name;
    void (StoredAcrossRestarts::*write)();
    int (StoredAcrossRestarts::*read)();
    int fresh;  // what the reader does on a fresh data folder
    int after;  // and after the write and a restart
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class StoredSetting : public StoredAcrossRestarts, public ::testing::WithParamInterface<Row> {};

TEST_P(StoredSetting, WrittenByOnePartIsReadByAnotherAfterARestart) {
    const Row& row = GetParam();
    EXPECT_EQ((this->*row.read)(), row.fresh) << "fresh";
    Restart();
    (this->*row.write)();
    Restart();
    EXPECT_EQ((this->*row.read)(), row.after) << "after the write and a restart";
}

using S = StoredAcrossRestarts;
INSTANTIATE_TEST_SUITE_P(
    Keys, StoredSetting,
    ::testing::Values(Row{"Sound", &S::SwitchTheSoundOffInTheMainMenu, &S::LevelVolumePercent, 100, 0},
                      Row{"Music", &S::SwitchTheMusicOffInTheMainMenu, &S::LevelSelectionMusicPlays, 1, 0},
                      Row{"BulletCam", &S::SwitchTheBulletCamOffInTheMainMenu, &S::ShotsMayBeFilmed, 1, 0},
                      Row{"Money", &S::EarnFortyInALevel, &S::MoneyAtTheStartOfALevel, 0, 40},
                      Row{"GunUnlock", &S::EarnEnoughForTheSecondGun, &S::SecondGunOffered, 0, 1},
                      Row{"GunChoice", &S::BuyAndChooseTheSecondGun, &S::GunInHand, 1, 2},
                      Row{"LevelUnlock", &S::WinTheLevelThatOpensLevelFour, &S::LevelFourOffered, 0, 1},
                      Row{"HuntUnlock", &S::WinTheFirstFoxHunt, &S::SecondFoxHuntOpen, 0, 1}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
