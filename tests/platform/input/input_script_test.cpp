/*
 * Checks the text form of input scripts in both directions: ParseInputScript turns lines stamped
 * '@N' into timed events, and FormatInputEvent writes an event back as a line. Good scripts go
 * through Parse, which fails the test on an error, and are mostly compared as formatted lines or
 * field by field. Bad ones call the parser directly, so that its refusal and its message can be
 * checked.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tg {
namespace {

// A refused script is reported here with the parser's message, but the test goes on with whatever
// out holds. Tests that index the result therefore assert its size first.
std::vector<TimedInputEvent> Parse(const std::string& text) {
    std::vector<TimedInputEvent> out;
    std::string error;
    EXPECT_TRUE(ParseInputScript(text, "s.txt", out, error)) << error;
    return out;
}

// Each line, parsed and written back, as the lines the events format to.
std::vector<std::string> Formatted(const std::vector<TimedInputEvent>& events) {
    std::vector<std::string> lines;
    for (const auto& e : events) lines.push_back(FormatInputEvent(e.frame, e.event));
    return lines;
}

TEST(InputScript, EveryLineFormBecomesItsEvents) {
    struct Case {
        const char* line;
        std::vector<std::string> events;
    };
    // The right side is the canonical form, so a shorthand shows what it expands to: press gives a
    // down and an up, and click gives the pointer position first, then down and up, all on the
    // line's own frame. The last row has leading blanks, tabs, runs of blanks and the carriage
    // return of a Windows line end, none of which may reach the event.
    const Case cases[] = {
        {"@1 key down Escape", {"@1 key down Escape"}},
        {"@3 key up A", {"@3 key up A"}},
        {"@2 key press Alpha1", {"@2 key down Alpha1", "@2 key up Alpha1"}},
        {"@5 text hi there", {"@5 text hi there"}},
        {"@4 mouse move 12 -3", {"@4 mouse move 12 -3"}},
        {"@4 mouse at 640.5 360", {"@4 mouse at 640.5 360"}},
        {"@4 mouse button right down", {"@4 mouse button right down"}},
        {"@4 mouse button middle press", {"@4 mouse button middle down", "@4 mouse button middle up"}},
        {"@4 mouse wheel -2", {"@4 mouse wheel -2"}},
        {"@7 click 10 20", {"@7 mouse at 10 20", "@7 mouse button left down", "@7 mouse button left up"}},
        {"@9 touch begin 1 100 600", {"@9 touch begin 1 100 600"}},
        {"@9 touch move 1 110 590", {"@9 touch move 1 110 590"}},
        {"@9 touch end 1 110 590", {"@9 touch end 1 110 590"}},
        {"@12 focus lost", {"@12 focus lost"}},
        {"  @6\tkey   down   Space  \r", {"@6 key down Space"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Formatted(Parse(c.line)), c.events);
    }
}

TEST(InputScript, TapIsABeginAndEndOfItsOwnFinger) {
    // Events 0 and 1 come from the first tap, 2 and 3 from the second. Begin and end must share a
    // finger, or the touch would never be closed; the two taps must differ, so that they stay
    // separate touches.
    auto events = Parse("@20 tap 640 360\n@30 tap 10 10\n");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].event.kind, InputEventKind::TouchBegin);
    EXPECT_EQ(events[1].event.kind, InputEventKind::TouchEnd);
    EXPECT_EQ(events[0].event.finger, events[1].event.finger);
    EXPECT_NE(events[0].event.finger, events[2].event.finger);
    EXPECT_EQ(events[2].frame, 30);
}

TEST(InputScript, CommentsAndBlankLinesAreSkippedAndFramesKeepTheirLines) {
    // Frame 8 stands before frame 2 and stays there: the parser keeps the order of the lines and
    // does not sort by frame.
    auto events = Parse("# a recording\n\n@8 key down W\n   # indented comment\n@2 key up W");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].frame, 8);
    EXPECT_EQ(events[1].frame, 2);
    // A script without events is valid and gives an empty list, not an error.
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(Parse("\n\n# only comments\n").empty());
}

TEST(InputScript, ABadLineNamesFileLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"key down A", "s.txt:1: expected a frame stamp '@N' (N from 1) at the start of the line, not 'key'"},
        {"@0 key down A", "s.txt:1: expected a frame stamp '@N' (N from 1) at the start of the line, not '@0'"},
        {"@-3 key down A", "s.txt:1: expected a frame stamp '@N' (N from 1) at the start of the line, not '@-3'"},
        {"@1x key down A", "s.txt:1: expected a frame stamp '@N' (N from 1) at the start of the line, not '@1x'"},
        {"@99999999999 key down A",
         "s.txt:1: expected a frame stamp '@N' (N from 1) at the start of the line, not '@99999999999'"},
        {"\n# ok\n@5", "s.txt:3: expected an event after the frame"},
        {"@1 jump", "s.txt:1: expected an event: key, text, mouse, click, touch, tap or focus, not 'jump'"},
        {"@1 key down", "s.txt:1: expected 'key down|up|press NAME'"},
        {"@1 key hold A", "s.txt:1: expected 'key down|up|press NAME'"},
        {"@1 key down Esc",
         "s.txt:1: expected a key name (Escape, Space, Return, A..Z, Alpha0..Alpha9, F1..F12, ...), not 'Esc'"},
        {"@1 key down None",
         "s.txt:1: expected a key name (Escape, Space, Return, A..Z, Alpha0..Alpha9, F1..F12, ...), not 'None'"},
        {"@1 text", "s.txt:1: expected 'text CHARACTERS'"},
        {"@1 mouse move 1", "s.txt:1: expected 'mouse move X Y' with two numbers"},
        {"@1 mouse at 1 nan", "s.txt:1: expected 'mouse at X Y' with two numbers"},
        {"@1 mouse at 1 inf", "s.txt:1: expected 'mouse at X Y' with two numbers"},
        {"@1 mouse wheel up", "s.txt:1: expected 'mouse wheel N' with a number of notches"},
        {"@1 mouse button 4 down", "s.txt:1: expected 'mouse button left|right|middle down|up|press'"},
        {"@1 mouse fly", "s.txt:1: expected 'mouse move DX DY', 'mouse at X Y', "
                         "'mouse button left|right|middle down|up|press' or 'mouse wheel N'"},
        {"@1 click 5", "s.txt:1: expected 'click X Y' with two numbers"},
        {"@1 tap 5 5 5", "s.txt:1: expected 'tap X Y' with two numbers"},
        {"@1 touch begin x 1 1", "s.txt:1: expected 'touch begin|move|end ID X Y' with a whole-number ID"},
        {"@1 touch lift 1 1 1", "s.txt:1: expected 'touch begin|move|end ID X Y' with a whole-number ID"},
        {"@1 focus", "s.txt:1: expected 'focus lost'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so a message left by the case before cannot pass for this one's.
        std::vector<TimedInputEvent> out;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, "s.txt", out, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, TextKeepsItsBlanksAndRefusesWhatIsNotPrintable) {
    // Just one blank after the word 'text' is the separator. The second one, the double blank in
    // the middle and the one at the end all belong to the text.
    auto events = Parse("@1 text  two  blanks ");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event.text, " two  blanks ");
    std::vector<TimedInputEvent> out;
    std::string error;
    // The two escaped bytes are one accented letter in UTF-8. Both lie outside ASCII, so the whole
    // line is refused rather than cut short.
    EXPECT_FALSE(ParseInputScript("@1 text caf\xc3\xa9", "s.txt", out, error));
    EXPECT_EQ(error, "s.txt:1: expected printable ASCII characters after 'text'");
}

TEST(InputScript, FormattedNumbersReadBackExactly) {
    // Values that a short print would spoil: a third needs nine significant digits, and 1e-7 would
    // vanish with six decimals. 16777217 is one past what a float holds exactly, so the literal
    // itself is already 16777216.
    const float values[] = {0.1f, -1234.5678f, 1.0f / 3.0f, 1e-7f, 16777217.0f};
    for (float v : values) {
        SCOPED_TRACE(v);
        auto events = Parse(FormatInputEvent(3, InputEvent::Motion({v, -v})));
        ASSERT_EQ(events.size(), 1u);
        // Exact equality, not EXPECT_FLOAT_EQ: a value that is off in its last bit would replay as
        // a different motion.
        EXPECT_EQ(events[0].event.delta.x, v);
        EXPECT_EQ(events[0].event.delta.y, -v);
    }
}

TEST(InputScript, AMissingFileIsNamed) {
    std::vector<TimedInputEvent> out;
    std::string error;
    EXPECT_FALSE(ReadInputScript("/nonexistent/dir/s.txt", out, error));
    // The path stands without a line number, since no line was read.
    EXPECT_EQ(error, "/nonexistent/dir/s.txt: cannot read the input script");
}

}  // namespace
}  // namespace tg
