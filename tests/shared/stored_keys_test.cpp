#include "shared/stored_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/store/store.h"

namespace game {
namespace {

TEST(StoredKeys, NearTwinsAreDistinctKeys) {
    EXPECT_STREQ(keys::Level3CompletedBlank, " Level3Completed");
    EXPECT_STREQ(keys::Level3Completed, "Level3Completed");
    EXPECT_STREQ(keys::MusicOnMenu, "Music On");
    EXPECT_STREQ(keys::MusicOn, "MusicOn");
    EXPECT_STREQ(keys::SoundStatus, "Sound Status");
    EXPECT_STREQ(keys::SoundOn, "SoundOn");

    auto store = tg::OpenMemoryStore();
    store->SetInt(keys::Level3CompletedBlank, 1);
    EXPECT_EQ(store->GetInt(keys::Level3Completed), 0);
    store->SetString(keys::MusicOnMenu, keys::False);
    EXPECT_EQ(store->GetString(keys::MusicOn), "");
}

TEST(StoredKeys, EveryKeyIsSpeltOnceAndAsTheGameUsesIt) {
    const char* all[] = {
        keys::SoundOn, keys::MusicOn, keys::SoundStatus, keys::MusicOnMenu, keys::LevelSel, keys::LevelSel2,
        keys::LevelSel3, keys::LevelSel4, keys::LevelSel5, keys::LevelSel6, keys::LevelSel10, keys::LevelSel11,
        keys::Fox2, keys::Fox3, keys::Fox4, keys::Stag2, keys::Stag3, keys::Stag4, keys::Wolf2, keys::Wolf3, keys::Wolf4,
        keys::Boar2, keys::Boar3, keys::Boar4, keys::Rhino2, keys::Rhino3, keys::Rhino4, keys::Hippo2,
        keys::Hippo3, keys::Hippo4, keys::Objectives, keys::Sscore, keys::bestscore, keys::GunSelect, keys::Gun2Paid,
        keys::Gun3Paid,
        keys::Level1Completed, keys::Level2Completed, keys::Level3Completed, keys::Level3CompletedBlank,
        keys::Level4Completed, keys::Level5Completed, keys::Level6Completed, keys::Level10Completed,
        keys::max_levels, keys::done1, keys::done2, keys::done3, keys::done4, keys::done5, keys::done6,
        keys::paused, keys::Pause, keys::GameOver, keys::LevelClear, keys::Load, keys::RewardVideo, keys::done,
        keys::number};
    std::set<std::string> unique(std::begin(all), std::end(all));
    EXPECT_EQ(unique.size(), std::size(all));
    // Spot checks of spellings that are easy to get wrong.
    EXPECT_TRUE(unique.count("Sscore"));
    EXPECT_TRUE(unique.count("bestscore"));
    EXPECT_TRUE(unique.count("max_levels"));
    EXPECT_TRUE(unique.count("Level10Completed"));
    EXPECT_TRUE(unique.count("LevelSel11"));
}

}  // namespace
}  // namespace game
