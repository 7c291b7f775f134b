/*
 * Checks how house adverts are read from a content directory, both the shipped one and broken ones
 * written to a temporary folder. Every test goes through one helper, which builds a headless
 * engine on the directory, reads the adverts, paints their pictures and can collect log lines. The
 * parameterised cases pair a file's text with a word the first log line must contain.
 */
#include "platform/ads/advert_catalogue.h"

#include "test_paths.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

std::vector<HouseAdvert> Read(const std::string& contentDir, std::vector<std::string>* log = nullptr) {
    EngineOptions o;
    o.info.headless = true;
    o.info.contentDir = contentDir;
    Engine engine(std::move(o));
    // Set after the engine is built, so its start-up lines stay out and log[0] comes from reading
    // or painting. The callback holds the caller's pointer, so the earlier capture is put back
    // before returning.
    auto previous = SetLogCapture([log](std::string_view line) {
        if (log) log->emplace_back(line);
    });
    auto adverts = ReadHouseAdverts(engine);
    for (HouseAdvert& a : adverts)
        if (a.paint) a.picture = a.paint();  // as the service does at each advert's first load
    SetLogCapture(previous);
    return adverts;
}

TEST(AdvertCatalogue, TheShippedAdvertsEachHaveWordsAndAPictureOfTheirOwn) {
    const auto adverts = Read(TALLGRASS_CONTENT_DIR);
    ASSERT_GE(adverts.size(), 6u);
    for (size_t i = 0; i < adverts.size(); ++i) {
        EXPECT_FALSE(adverts[i].headline.empty());
        EXPECT_FALSE(adverts[i].line.empty());
        ASSERT_TRUE(adverts[i].picture) << adverts[i].headline;
        // Cross-multiplied to stay in whole numbers: 160 x 90 gives 1440 on both sides.
        EXPECT_EQ(adverts[i].picture->width * 9, adverts[i].picture->height * 16) << "16:9";
        for (size_t j = 0; j < i; ++j) EXPECT_NE(adverts[i].picture->pixels, adverts[j].picture->pixels);
    }
}

class BrokenCatalogue : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tallgrass-ads-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir / "ads"); }
    void TearDown() override { fs::remove_all(dir); }
};

// Content problems never leave the service without an advert: one log line, and words stand in.
TEST_P(BrokenCatalogue, IsLoggedAndAPlainAdvertStandsIn) {
    // An empty text writes no file at all, which is the missing-file case. The unnamed stream
    // closes at the end of the statement, so the text is on disk before Read.
    if (*GetParam().first) std::ofstream(dir / "ads/house_ads.json") << GetParam().first;
    std::vector<std::string> log;
    const auto adverts = Read(dir.string(), &log);
    ASSERT_FALSE(adverts.empty());
    EXPECT_FALSE(adverts[0].headline.empty());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(GetParam().second), std::string::npos) << log[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCatalogue,
    ::testing::Values(std::pair{"", "house_ads.json"}, std::pair{"{not json", "house_ads.json"},
                      std::pair{R"({"adverts": 3})", "expected"},
                      std::pair{R"({"adverts": [{"line": "no headline"}]})", "headline"},
                      std::pair{R"({"adverts": [{"headline": "H", "picture": {"recipe": "house_advert", "animal": "yeti"}}]})",
                                "yeti"}));

}  // namespace
}  // namespace tg
