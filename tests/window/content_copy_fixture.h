#pragma once
// Window tests that change a scene or the stored settings work on a copy of the shipped content in a
// temporary folder, removed afterwards unless the test failed (or KEEP_SHOTS=1 is set, to look at what it
// saved).
#include "test_paths.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace tg::testing {

class ContentCopyTest : public ::testing::Test {
protected:
    using path = std::filesystem::path;

    // Makes the copy under a folder named after `prefix` and the test. Skips the test without a display.
    void CopyContent(const std::string& prefix) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        dir_ = std::filesystem::temp_directory_path() /
               (prefix + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::copy(TALLGRASS_CONTENT_DIR, dir_ / "content", std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        if (!dir_.empty() && !HasFailure() && !std::getenv("KEEP_SHOTS")) std::filesystem::remove_all(dir_);
    }

    // Makes `scene` (under content/) the only scene of the campaign.
    void OnlyScene(const std::string& scene) {
        std::ofstream(dir_ / "content/scenes/campaign.list.json") << "[\"" << scene << "\"]";
    }
    // Writes `file` (under content/): the range with `objectJson` as its first object. False if the range
    // has no object list to add to.
    bool RangeWith(const std::string& objectJson, const std::string& file) {
        std::ifstream in(dir_ / "content/scenes/range.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string scene = text.str();
        const std::string objects = "\"objects\": [";
        const size_t at = scene.find(objects);
        if (at == std::string::npos) return false;
        scene.insert(at + objects.size(), objectJson + ",");
        std::ofstream(dir_ / "content" / file) << scene;
        return true;
    }
    // Stores the gun choice the game will read.
    void ChooseGun(int gunSelect) {
        auto store = OpenSqliteStore(dir_ / "data/settings.db");
        store->SetInt(game::keys::GunSelect, gunSelect);
        store->Save();
    }

    path dir_;
};

}  // namespace tg::testing
