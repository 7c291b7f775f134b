// `tallgrass --bench animals` runs its whole suite in one process: one line per animal count with the
// frame-time figures, the animals really moving, and each median set against the one at 100 animals. Only
// the shape of the report is tested here; the figures themselves are measurements (docs/performance.md).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "binary_runner.h"

namespace tg::testing {
namespace {

TEST(AnimalBenchBinary, ReportsEveryCountWithItsPercentilesAndItsRatioToAHundred) {
    const RunResult r = RunGame("--bench animals --frames 20");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (int count : {10, 40, 100, 300, 1000}) {
        const std::regex line("animals=" + std::to_string(count) +
                              " frames=20 ms_per_frame=[0-9.]+ p50=([0-9.]+) p90=[0-9.]+ p99=[0-9.]+ max=[0-9.]+"
                              " moved_m_mean=([0-9.]+) median_vs_100=([0-9.]+)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.out, m, line)) << count << " animals missing in\n" << r.out;
        EXPECT_GT(std::stod(m[1]), 0.0) << count;
        EXPECT_GT(std::stod(m[2]), 0.1) << count << " animals did not move";
        if (count == 100) {
            EXPECT_EQ(m[3].str(), "1.00");
        }
    }
    EXPECT_NE(r.out.find("peak_rss_mb="), std::string::npos);
}

TEST(AnimalBenchBinary, AnUnknownSuiteIsABadCommandLine) {
    const RunResult r = RunGame("--bench nosuch");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(LastLine(r.out), "tallgrass: --bench nosuch: no such suite (this build has: animals)");
}

}  // namespace
}  // namespace tg::testing
