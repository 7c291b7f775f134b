#pragma once
// Reading animation clips from JSON (platform-internal: sees nlohmann-json). The format is in docs/anim.md.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_clip.h"

namespace tg {

// Parses a clip. `fallbackName` names it when the file has no "name" (the loader passes the file's stem).
// nullptr and `error` (with the JSON path of the fault) on bad data.
std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::json& j, const std::string& fallbackName,
                                                  std::string& error);

// Readers of clips in other files by extension (".glb", ".gltf"), registered by the module that reads
// them. `part` names the clip in the file; empty takes the file's first.
using ClipFileReader = std::function<std::shared_ptr<AnimationClip>(const std::filesystem::path& file,
                                                                    const std::string& part, std::string& error)>;
bool RegisterClipFileReader(const std::string& extension, ClipFileReader reader);

// "Default", "Once", "Loop", "PingPong", "ClampForever"; false for anything else.
bool WrapModeFromName(const std::string& name, WrapMode& out);

}  // namespace tg
