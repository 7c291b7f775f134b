#pragma once
// Reading animation clips from JSON (platform-internal: sees nlohmann-json). The format is in docs/anim.md.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_clip.h"

namespace tg {

// Parses a clip. `fallbackName` names it when the file has no "name" (the loader passes the file's stem).
// nullptr and `error` (with the JSON path of the fault) on bad data.
std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::json& j, const std::string& fallbackName,
                                                  std::string& error);

// "Default", "Once", "Loop", "PingPong", "ClampForever"; false for anything else.
bool WrapModeFromName(const std::string& name, WrapMode& out);

}  // namespace tg
