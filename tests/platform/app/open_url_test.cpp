/*
 * Checks which addresses the game will hand over for opening. IsOpenableUrl makes the judgement
 * alone, while OpenURL returns false for a refused address and logs one line about it. The cases
 * here that call OpenURL use refused addresses, so running them opens nothing.
 */
#include "platform/app/open_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace tg {
namespace {

TEST(OpenUrl, OnlyPlainWebAddressesPass) {
    struct Case {
        std::string url;
        bool ok;
    };
    // The explicit length 22 covers the 20 characters up to the last slash, the zero byte and the
    // x. Without it the string would end at the zero byte and become an acceptable address.
    const Case cases[] = {
        {"https://example.com/app?id=1&x=2", true},
        {"http://example.com", true},
        {"HTTPS://example.com", false},  // scheme as written by the game is lower case
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsOpenableUrl(c.url), c.ok);
    }
}

TEST(OpenUrl, RefusedAddressesAreNotOpened) {
    EXPECT_FALSE(OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(OpenURL("https://example.com/ --x"));
}

// A refused address cannot forge log lines: its newlines and control bytes are escaped.
TEST(OpenUrl, TheRefusalLineEscapesTheAddress) {
    std::vector<std::string> lines;
    auto old = SetLogCapture([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(OpenURL("https://x.example/\nopen url: opened https://evil.example\r\x1b[2J\\"));
    // The capture refers to the local vector, so the former one is put back before the checks,
    // where a failed ASSERT would leave the test early.
    SetLogCapture(old);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    // The doubled backslashes are C++ escapes: the log holds a backslash and an n where the
    // address had a newline, and two backslashes where it had one.
    EXPECT_NE(line.find("https://x.example/\\nopen url: opened https://evil.example\\r\\x1b[2J\\\\"), std::string::npos)
        << line;
}

}  // namespace
}  // namespace tg
