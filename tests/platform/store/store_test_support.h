/*
 * Gives each store test a new temporary folder, a path in it where no file exists yet, and a list
 * that collects log lines while the log itself is kept quiet. TearDown undoes this in an order
 * that matters: the earlier log capture comes back first, because the one set here writes into a
 * member of the fixture.
 */
#pragma once
// A private folder per test and a record of what the store logged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace tg::testing {

class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallgrass-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "settings.db";
        SetLogQuiet(true);
        previous_capture_ = SetLogCapture([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        SetLogCapture(std::move(previous_capture_));
        SetLogQuiet(false);
        std::error_code ec;
        // The overload with an error code does not throw if the folder cannot be removed.
        std::filesystem::remove_all(dir_, ec);
    }

    // Static, like ReadFile, so that lambdas without a capture can call it.
    static void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::vector<std::string> log_;

private:
    LogCapture previous_capture_;
};

}  // namespace tg::testing
