#pragma once
// Platform-internal: reading scene-data JSON (comments allowed) and building JSON pointers for messages.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tg {

// Parses `text`; false with `error` like "bad JSON at line 3, column 7: ..." on failure. Never throws.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

// Reads and parses a file; false with `error` ("cannot read the file" or the parse error).
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// A JSON pointer one step below `base`, with '~' and '/' escaped.
std::string PointerJoin(const std::string& base, std::string_view key);
std::string PointerJoin(const std::string& base, size_t index);

// What a JSON value is, for "expected ..., got ..." messages ("a string", "an array" ...).
const char* JsonKindName(const nlohmann::json& j);

// A path under the content folder that stays inside it: relative, no "..", not empty.
bool IsSafeContentPath(std::string_view path);

}  // namespace tg
