/*
 * Translates between lines of text and timed input events. ParseInputScript cuts the text into
 * lines, reads each line's frame stamp and hands the remaining words to a LineParser, which
 * appends events to the caller's list or returns what it expected instead. The first bad line
 * stops the parse, and events from earlier lines stay in the list. FormatInputEvent goes the other
 * way, writing one event as one line in the same syntax.
 */
#include "platform/input/input_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tg {
namespace {

// Device ids for `tap` fingers, far from any real device's.
constexpr int64_t kTapFingerBase = int64_t{1} << 62;

// The words are views into `s`, so they last only as long as its characters. ParseInputScript
// relies on this to work out a word's offset in its line. Runs of blanks never produce empty
// words, so calling front() on a word is valid.
std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        // False when only trailing blanks were left to skip.
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be a number, so "1.5x" fails. from_chars also accepts "inf" and "nan", which
// the last test turns away. It ignores the locale, so the decimal separator is always a point.
bool ToFloat(std::string_view s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A number too large for T fails through `ec`, and "12.5" fails because parsing stops at the
// point.
template <class T> bool ToWhole(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int ButtonIndex(std::string_view name) {
    if (name == "left") return 0;
    if (name == "right") return 1;
    if (name == "middle") return 2;
    return -1;
}

const char* ButtonName(int b) { return b == 0 ? "left" : b == 1 ? "right" : "middle"; }

// Parses the words after the frame stamp into events; an empty string on success, else what was expected.
class LineParser {
public:
    // Made anew for each line, but `taps` refers to the caller's counter, so tap numbers keep
    // rising through the script.
    LineParser(std::vector<TimedInputEvent>& out, int frame, int64_t& taps) : out_(out), frame_(frame), taps_(taps) {}

    // `w` holds the words after the frame stamp, with the verb first. `rest` is the raw text after
    // the verb, needed by `text` because splitting into words loses the exact blanks.
    std::string Parse(const std::vector<std::string_view>& w, std::string_view rest) {
        if (w.empty()) return "an event after the frame";
        const std::string_view verb = w[0];
        if (verb == "key") return Key(w);
        if (verb == "text") return Text(rest);
        if (verb == "mouse") return Mouse(w);
        if (verb == "click") return Click(w);
        if (verb == "touch") return Touch(w);
        if (verb == "tap") return Tap(w);
        if (verb == "focus") {
            if (w.size() != 2 || w[1] != "lost") return "'focus lost'";
            Add(InputEvent::Blur());
            return {};
        }
        return "an event: key, text, mouse, click, touch, tap or focus, not '" + std::string(verb) + "'";
    }

private:
    // Events from one line share its frame, so their order in the list matters; QueueScript's
    // stable sort keeps it.
    void Add(InputEvent e) { out_.push_back({frame_, std::move(e)}); }

    bool Point(std::string_view x, std::string_view y, Vector2& p) { return ToFloat(x, p.x) && ToFloat(y, p.y); }

    std::string Key(const std::vector<std::string_view>& w) {
        const char* form = "'key down|up|press NAME'";
        if (w.size() != 3 || (w[1] != "down" && w[1] != "up" && w[1] != "press")) return form;
        // Inside this class Key names the method, so the type needs its tg:: prefix.
        tg::Key k = KeyFromName(w[2]);
        if (k == tg::Key::None) return "a key name (Escape, Space, Return, A..Z, Alpha0..Alpha9, F1..F12, ...), not '" +
                                       std::string(w[2]) + "'";
        // "press" passes both tests and adds the down and then the up in one frame. EventInput
        // still shows the key held for that frame and released in the next.
        if (w[1] == "down" || w[1] == "press") Add(InputEvent::KeyChange(k, true));
        if (w[1] == "up" || w[1] == "press") Add(InputEvent::KeyChange(k, false));
        return {};
    }

    std::string Text(std::string_view rest) {
        if (rest.empty()) return "'text CHARACTERS'";
        // The same range that EventInput::Apply keeps. Rejecting other characters here, tabs
        // included, reports them to the script's writer instead of letting them vanish during
        // play.
        for (char c : rest)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
                return "printable ASCII characters after 'text'";
        Add(InputEvent::Typed(std::string(rest)));
        return {};
    }

    std::string Mouse(const std::vector<std::string_view>& w) {
        const char* form = "'mouse move DX DY', 'mouse at X Y', 'mouse button left|right|middle down|up|press' or "
                           "'mouse wheel N'";
        if (w.size() < 2) return form;
        Vector2 p;
        if (w[1] == "move" || w[1] == "at") {
            if (w.size() != 4 || !Point(w[2], w[3], p)) return std::string("'mouse ") + std::string(w[1]) + " X Y' with two numbers";
            // "move" feeds the mouse axes, while "at" only places the pointer.
            Add(w[1] == "move" ? InputEvent::Motion(p) : InputEvent::PointerAt(p));
            return {};
        }
        if (w[1] == "wheel") {
            float n = 0;
            if (w.size() != 3 || !ToFloat(w[2], n)) return "'mouse wheel N' with a number of notches";
            Add(InputEvent::Wheel(n));
            return {};
        }
        if (w[1] == "button") {
            const char* bform = "'mouse button left|right|middle down|up|press'";
            if (w.size() != 4) return bform;
            int b = ButtonIndex(w[2]);
            if (b < 0 || (w[3] != "down" && w[3] != "up" && w[3] != "press")) return bform;
            // Written as exclusions so that "press" passes both: "down" adds only the first event,
            // "up" only the second.
            if (w[3] != "up") Add(InputEvent::Button(b, true));
            if (w[3] != "down") Add(InputEvent::Button(b, false));
            return {};
        }
        return form;
    }

    std::string Click(const std::vector<std::string_view>& w) {
        Vector2 p;
        if (w.size() != 3 || !Point(w[1], w[2], p)) return "'click X Y' with two numbers";
        // The pointer is placed before the button goes down, so the press happens at the new
        // position. All three events belong to one frame, and the jump does not count as mouse
        // motion.
        Add(InputEvent::PointerAt(p));
        Add(InputEvent::Button(0, true));
        Add(InputEvent::Button(0, false));
        return {};
    }

    std::string Touch(const std::vector<std::string_view>& w) {
        const char* form = "'touch begin|move|end ID X Y' with a whole-number ID";
        int64_t id = 0;
        Vector2 p;
        // Only the form is checked, not whether the finger is down; EventInput ignores a move or
        // end for a finger that has not begun.
        if (w.size() != 5 || !ToWhole(w[2], id) || !Point(w[3], w[4], p)) return form;
        InputEventKind kind;
        if (w[1] == "begin") kind = InputEventKind::TouchBegin;
        else if (w[1] == "move") kind = InputEventKind::TouchMove;
        else if (w[1] == "end") kind = InputEventKind::TouchEnd;
        else return form;
        Add(InputEvent::Finger(kind, id, p));
        return {};
    }

    std::string Tap(const std::vector<std::string_view>& w) {
        Vector2 p;
        if (w.size() != 3 || !Point(w[1], w[2], p)) return "'tap X Y' with two numbers";
        // A fresh id per tap keeps several taps in one frame apart as separate fingers. Since
        // begin and end share a frame, each shows Began in that frame and Ended in the next.
        const int64_t id = kTapFingerBase + taps_++;
        Add(InputEvent::Finger(InputEventKind::TouchBegin, id, p));
        Add(InputEvent::Finger(InputEventKind::TouchEnd, id, p));
        return {};
    }

    std::vector<TimedInputEvent>& out_;
    int frame_;
    int64_t& taps_;
};

// Nine significant digits are enough for any float to read back as the same value; 0.1f is written
// as 0.100000001.
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

}  // namespace

bool ParseInputScript(std::string_view text, const std::string& label, std::vector<TimedInputEvent>& out,
                      std::string& error) {
    int lineNo = 0;
    int64_t taps = 0;
    size_t pos = 0;
    // Text ending in a newline gives one last empty line at pos == size, which the end test then
    // leaves. Empty text takes the same path and succeeds with no events.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Accepts files with Windows line endings; otherwise the '\r' would become part of the
        // last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = SplitWords(line);
        // '#' starts a comment only as the first character of a line's first word; later in a line
        // it is ordinary text.
        if (words.empty() || words[0].front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        // Returns false so callers can return its result directly. Blank and comment lines are
        // counted too, so the number matches the one an editor shows.
        auto fail = [&](const std::string& what) {
            error = label + ":" + std::to_string(lineNo) + ": expected " + what;
            return false;
        };
        int frame = 0;
        // "@12" gives frame 12, while "@", "@0" and "@3x" are refused. Frames may appear in any
        // order here, as QueueScript sorts them.
        if (words[0].front() != '@' || !ToWhole(words[0].substr(1), frame) || frame < 1)
            return fail("a frame stamp '@N' (N from 1) at the start of the line, not '" + std::string(words[0]) + "'");
        std::string_view rest;
        if (words.size() >= 2) {
            // `text` keeps its characters as written, blanks included, after one separating blank.
            size_t after = static_cast<size_t>(words[1].data() + words[1].size() - line.data());
            // In "@5 text  hi" the verb ends at offset 7, so the rest starts at 8 and is " hi":
            // one blank separates, the second is kept. The test covers a line that ends with the
            // verb, where there is nothing to skip.
            rest = after < line.size() ? line.substr(after + 1) : std::string_view();
        }
        std::string expected =
            LineParser(out, frame, taps).Parse(std::vector<std::string_view>(words.begin() + 1, words.end()), rest);
        if (!expected.empty()) return fail(expected);
        if (end == text.size()) break;
    }
    return true;
}

// The path doubles as the label, so parse errors start with the file and line. The file is read in
// binary, leaving line endings to the parser.
bool ReadInputScript(const std::string& path, std::vector<TimedInputEvent>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input script";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseInputScript(ss.str(), path, out, error);
}

// Shortcuts are not restored: a `click` comes back as its three mouse events and a `tap` as a
// touch begin and end with the large id it was given, which still fits the parser's 64-bit ID.
std::string FormatInputEvent(int frame, const InputEvent& e) {
    std::string s = "@" + std::to_string(frame) + " ";
    auto point = [](Vector2 p) { return Number(p.x) + " " + Number(p.y); };
    switch (e.kind) {
        case InputEventKind::KeyDown: return s + "key down " + KeyName(e.key);
        case InputEventKind::KeyUp: return s + "key up " + KeyName(e.key);
        case InputEventKind::Text: return s + "text " + e.text;
        case InputEventKind::MouseMove: return s + "mouse move " + point(e.delta);
        case InputEventKind::MouseAt: return s + "mouse at " + point(e.position);
        case InputEventKind::MouseButton:
            return s + "mouse button " + ButtonName(e.button) + (e.down ? " down" : " up");
        case InputEventKind::MouseWheel: return s + "mouse wheel " + Number(e.wheel);
        case InputEventKind::TouchBegin: return s + "touch begin " + std::to_string(e.finger) + " " + point(e.position);
        case InputEventKind::TouchMove: return s + "touch move " + std::to_string(e.finger) + " " + point(e.position);
        case InputEventKind::TouchEnd: return s + "touch end " + std::to_string(e.finger) + " " + point(e.position);
        case InputEventKind::FocusLost: return s + "focus lost";
    }
    // Reached only if `kind` holds a value outside the enum's names; the line then has just its
    // stamp.
    return s;
}

}  // namespace tg
