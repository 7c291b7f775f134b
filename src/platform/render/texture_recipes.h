#pragma once
// Procedural textures: a recipe is a JSON object {"recipe": NAME, ...} written in place in a scene or kept
// as a file under content/textures. Built in: "solid", "gradient", "noise", "circle", "ring" (see
// docs/render.md for their fields). Other modules add their own (the GUI adds "text").
// Platform code only (it sees nlohmann-json).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace tg {

using TextureRecipe = std::function<std::shared_ptr<Texture>(const nlohmann::json& recipe, std::string& error)>;

// Adds a recipe by name; false (and unchanged) if the name is taken. Call from a static initialiser.
bool RegisterTextureRecipe(std::string name, TextureRecipe recipe);

// Makes the texture a recipe describes; nullptr and `error` (one sentence) on a bad recipe.
std::shared_ptr<Texture> MakeTextureFromRecipe(const nlohmann::json& recipe, std::string& error);

// Helpers for recipe writers: a colour as [r, g, b(, a)] in 0..1, {"r":..,"g":..,"b":..,"a":..} or "#rrggbb(aa)".
bool ReadColor(const nlohmann::json& j, Color& out);
// The colour at `key`, `fallback` when absent; false (with `error`) when present but not a colour.
bool ReadColorField(const nlohmann::json& recipe, const char* key, Color fallback, Color& out, std::string& error);
// A blank RGBA texture of the recipe's "width"/"height" (or "size"), with its "repeat"/"smooth" flags;
// nullptr and `error` when the size is not 1..4096.
std::shared_ptr<Texture> NewRecipeTexture(const nlohmann::json& recipe, int defaultSize, std::string& error);

}  // namespace tg
