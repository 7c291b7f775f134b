/*
 * Turns text or a file into JSON, reporting parse and open failures through the return value and a
 * message, and supplies the pointer and kind-name helpers that the field reader builds its
 * problems with. ReadJsonFile only loads the bytes and passes them to ParseJsonText. The path
 * check at the end judges the spelling alone and does not touch the disk.
 */
#include "platform/scene/json_text.h"

#include <fstream>
#include <sstream>

namespace tg {

// The parser throws before the assignment, so a failed parse leaves out as it was.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments*/ true);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The byte offset is past the offending character; report it as line and column.
        size_t at = e.byte > 0 ? std::min<size_t>(e.byte - 1, text.size()) : 0;
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // nlohmann's own text repeats the position; keep the part after "parse error ...: ".
        if (auto p = what.find(": syntax error"); p != std::string::npos) what = what.substr(p + 2);
        else if (auto q = what.rfind(": "); q != std::string::npos) what = what.substr(q + 2);
        error = "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    } catch (const std::exception& e) {
        error = std::string("bad JSON: ") + e.what();
        return false;
    }
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    // Binary mode hands the parser the bytes as stored, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseJsonText(ss.str(), out, error);
}

// Escapes the two characters that have a meaning in a JSON pointer: the key a/b under /fields
// gives /fields/a~1b. Going character by character keeps a fresh ~1 from being escaped again.
std::string PointerJoin(const std::string& base, std::string_view key) {
    std::string out = base;
    out += '/';
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// An index is all digits, so it needs no escaping.
std::string PointerJoin(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

const char* JsonKindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        // Reached by the library's binary and discarded kinds.
        default: return "an unsupported value";
    }
}

bool IsSafeContentPath(std::string_view path) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere; refusing it
    // gives a path the same meaning on each platform.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    // Whole path parts are compared, so a/../b is refused while a..b passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace tg
