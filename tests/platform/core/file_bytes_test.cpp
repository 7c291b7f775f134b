/*
 * Writes several byte patterns to a file in a temporary folder, reads each back through
 * ReadFileBytes and compares them, then checks that a missing file and a folder are refused with
 * the output left empty.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/file_bytes.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

TEST(FileBytes, ReadsEveryByteOrSaysItCannot) {
    const fs::path dir = fs::temp_directory_path() / ("tallgrass-bytes-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        std::string bytes;
    };
    // The length is passed because a string built from the bare literal would stop at the NUL and
    // hold just "a".
    const std::string binary("a\0b\r\n\xff\x1a", 7);  // a NUL, a CR LF and an EOF byte stay as they are
    for (const Case& c : {Case{""}, Case{"x"}, Case{binary}, Case{std::string(300000, 'q')}}) {
        const fs::path file = dir / "f.bin";
        std::ofstream(file, std::ios::binary) << c.bytes;
        // Old contents are put in first, so the empty case passes only if the read replaces them
        // instead of appending.
        std::vector<unsigned char> out = {1, 2, 3};
        ASSERT_TRUE(ReadFileBytes(file, out)) << c.bytes.size();
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
    }
    std::vector<unsigned char> out = {1, 2, 3};
    EXPECT_FALSE(ReadFileBytes(dir / "missing.bin", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(ReadFileBytes(dir, out));  // a folder is no file
    EXPECT_TRUE(out.empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tg
