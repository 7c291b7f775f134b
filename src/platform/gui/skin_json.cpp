/*
 * Turns a skin's JSON into a GUISkin and keeps loaded skins fitted to the screen. ParseSkin starts
 * from the built-in look, reads the default styles, then the custom ones, each through ReadStyle,
 * which may copy an already present style as its base. The readers report a bad value by throwing
 * a Fault with its JSON pointer; ParseSkin turns that into an error text and a null result, so a
 * skin is never half loaded. The loader registered at the end lists each parsed skin that has a
 * design height, and FitListedSkins rescales those still alive.
 */
#include "platform/gui/skin_json.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/texture_recipes.h"
#include "platform/scene/assets.h"
#include "platform/scene/json_text.h"

namespace tg {
namespace {

using nlohmann::json;

// A parse fault: where (JSON pointer) and what.
struct Fault {
    std::string where, what;
};

// Never returns, which lets readers such as ReadAlignment end with it instead of a return value.
// The root's pointer is empty and is shown as "/".
[[noreturn]] void Fail(const std::string& where, std::string what) { throw Fault{where.empty() ? "/" : where, std::move(what)}; }

// Makes a misspelt key an error instead of a setting silently ignored. The match is exact, so
// "fontsize" is refused where "fontSize" is meant. Callers check first that `j` is an object.
void OnlyKeys(const json& j, const std::string& at, std::initializer_list<const char*> keys) {
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known |= key == k;
        if (!known) Fail(PointerJoin(at, key), "unknown key '" + key + "'");
    }
}

void Expect(bool ok, const json& j, const std::string& at, const char* what) {
    if (!ok) Fail(at, std::string("expected ") + what + ", got " + JsonKindName(j));
}

Color ReadColour(const json& j, const std::string& at) {
    Color c;
    if (!ReadColor(j, c)) Fail(at, std::string("expected a colour ([r, g, b, a] in 0..1 or \"#rrggbbaa\"), got ") + JsonKindName(j));
    return c;
}

int ReadInt(const json& j, const std::string& at, int min) {
    // The test is on the stored number type, so 12.0 is refused although its value is whole; the
    // message then shows the number itself.
    if (!j.is_number_integer())
        Fail(at, std::string("expected a whole number, got ") + (j.is_number() ? j.dump() : JsonKindName(j)));
    int v = j.get<int>();
    if (v < min) Fail(at, "must be at least " + std::to_string(min));
    return v;
}

float ReadNonNegative(const json& j, const std::string& at) {
    Expect(j.is_number(), j, at, "a number");
    float v = j.get<float>();
    if (v < 0) Fail(at, "must not be negative");
    return v;
}

// One number sets all four edges: 4 gives {4, 4, 4, 4}. An array follows the field order of
// RectOffset, so [8, 8, 2, 2] is 8 at the left and right and 2 at the top and bottom.
RectOffset ReadOffset(const json& j, const std::string& at) {
    if (j.is_number()) {
        int v = ReadInt(j, at, 0);
        return {v, v, v, v};
    }
    Expect(j.is_array() && j.size() == 4, j, at, "[left, right, top, bottom] or one number");
    return {ReadInt(j[0], PointerJoin(at, 0), 0), ReadInt(j[1], PointerJoin(at, 1), 0),
            ReadInt(j[2], PointerJoin(at, 2), 0), ReadInt(j[3], PointerJoin(at, 3), 0)};
}

Rect ReadArea(const json& j, const std::string& at) {
    Expect(j.is_array() && j.size() == 4, j, at, "[x, y, width, height] as fractions of the rect");
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        Expect(j[i].is_number(), j[i], PointerJoin(at, i), "a number");
        v[i] = j[i].get<float>();
        if (v[i] < 0 || v[i] > 1) Fail(PointerJoin(at, i), "must be from 0 to 1");
    }
    // The small margin allows for fractions that do not add up exactly as floats. [0.25, 0, 0.75,
    // 1] reaches exactly 1 and passes; [0.5, 0, 0.6, 1] reaches 1.1 and fails.
    if (v[0] + v[2] > 1.0001f || v[1] + v[3] > 1.0001f) Fail(at, "must lie inside the rect");
    return {v[0], v[1], v[2], v[3]};
}

// Names must match exactly, case included, unlike style names looked up with FindStyle.
TextAnchor ReadAlignment(const json& j, const std::string& at) {
    static const std::pair<const char*, TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    Expect(j.is_string(), j, at, "an alignment name");
    for (auto& [name, value] : names)
        if (j.get<std::string>() == name) return value;
    Fail(at, "unknown alignment '" + j.get<std::string>() + "' (UpperLeft ... LowerRight, MiddleCenter)");
}

struct Context {
    // Empty: texture paths are not checked for an existing file.
    std::string contentDir;
    // Inline textures made so far, by recipe text: a skin's buttons mostly repeat a few recipes.
    std::map<std::string, std::shared_ptr<Texture>> made;
};

// Clears all four texture fields first, because `s` may be a copy of another state and would
// otherwise keep that state's path or recipe beside the new one. A path is only checked and
// stored, leaving the texture to be loaded on first use; a recipe is made at once, so its errors
// carry the place in the skin file.
void ReadTexture(const json& j, const std::string& at, Context& ctx, GUIStyleState& s) {
    s.texture = nullptr;
    s.textureResolved = false;
    s.texturePath.clear();
    s.textureRecipe.clear();
    if (j.is_string()) {
        std::string path = j.get<std::string>();
        if (!IsSafeContentPath(path)) Fail(at, "texture path '" + path + "' must be relative and inside the content folder");
        std::error_code ec;
        // With the error code argument, a file system error yields false instead of an exception,
        // so it too is reported as a missing texture.
        if (!ctx.contentDir.empty() && !std::filesystem::is_regular_file(std::filesystem::path(ctx.contentDir) / path, ec))
            Fail(at, "missing texture '" + path + "'");
        s.texturePath = path;
        return;
    }
    Expect(j.is_object(), j, at, "a texture path or an inline texture recipe");
    // The dumped text has no original spacing and its keys are sorted, so recipes that differ only
    // in layout or key order share one texture.
    s.textureRecipe = j.dump();
    std::shared_ptr<Texture>& made = ctx.made[s.textureRecipe];
    if (!made) {
        std::string why;
        made = MakeTextureFromRecipe(j, why);
        if (!made) {
            // Drops the empty entry that the lookup inserted. `made` refers to that entry and must
            // not be used after this.
            ctx.made.erase(s.textureRecipe);
            Fail(at, "texture recipe: " + why);
        }
    }
    s.texture = made;
    s.textureResolved = true;
}

// Fields of one state; `at` is the state object's pointer.
void ReadState(const json& j, const std::string& at, Context& ctx, GUIStyleState& s) {
    // Keys that are left out keep what `s` already holds, so the caller picks the fallback by what
    // it puts in `s` beforehand.
    Expect(j.is_object(), j, at, "an object");
    OnlyKeys(j, at, {"background", "texture", "textColor"});
    if (j.contains("background")) s.background = ReadColour(j["background"], PointerJoin(at, "background"));
    if (j.contains("texture")) ReadTexture(j["texture"], PointerJoin(at, "texture"), ctx, s);
    if (j.contains("textColor")) s.textColor = ReadColour(j["textColor"], PointerJoin(at, "textColor"));
}

// Layers a style from weakest to strongest: `start`, then the base if one is named, then the keys
// written in the file. The caller sets customIndex afterwards, since a base brings its own along.
GUIStyle ReadStyle(const json& j, const std::string& at, Context& ctx, const GUISkin& skin,
                   const GUIStyle& start) {
    Expect(j.is_object(), j, at, "a style object");
    OnlyKeys(j, at, {"name", "base", "normal", "hover", "active", "focused", "background", "texture", "textColor",
                     "border", "padding", "fontSize", "alignment", "fixedWidth", "fixedHeight", "wordWrap",
                     "caption", "icon", "iconScale", "contentArea", "keepShape"});
    GUIStyle s = start;
    if (j.contains("base")) {
        const json& b = j["base"];
        Expect(b.is_string(), b, PointerJoin(at, "base"), "the name of a style defined above");
        // Finds only what the skin holds at this moment. A custom style can name any default style
        // or a custom style earlier in the list. A default style that names a later one, such as a
        // button based on "window", gets the built-in window even if the file changes it further
        // on. The cast is needed because FindStyle is not const; the result is only read.
        const GUIStyle* base = const_cast<GUISkin&>(skin).FindStyle(b.get<std::string>());
        if (!base) Fail(PointerJoin(at, "base"), "no style named '" + b.get<std::string>() + "' above");
        // The base replaces the whole style, so the name is saved across the copy; otherwise both
        // styles would answer to the base's name.
        std::string keepName = s.name;
        s = *base;
        s.name = keepName;
    }
    if (j.contains("name")) {
        Expect(j["name"].is_string(), j["name"], PointerJoin(at, "name"), "a string");
        s.name = j["name"].get<std::string>();
    }

    // The normal state, from its object and the shorthands; states the file leaves out follow it.
    bool wroteNormal = false;
    if (j.contains("normal")) {
        ReadState(j["normal"], PointerJoin(at, "normal"), ctx, s.normal);
        wroteNormal = true;
    }
    // The shorthands are read after "normal" and win where both set the same field.
    if (j.contains("background")) {
        s.normal.background = ReadColour(j["background"], PointerJoin(at, "background"));
        wroteNormal = true;
    }
    if (j.contains("texture")) {
        ReadTexture(j["texture"], PointerJoin(at, "texture"), ctx, s.normal);
        wroteNormal = true;
    }
    if (j.contains("textColor")) {
        s.normal.textColor = ReadColour(j["textColor"], PointerJoin(at, "textColor"));
        wroteNormal = true;
    }
    // A state in the file starts from its fallback and changes only the keys it names. A state
    // left out follows the fallback only if the normal state was written. So a style with a base
    // and just a new "background" shows it in all states, one with just "fontSize" keeps the
    // base's hover look, and one with just "hover" leaves the inherited active and focused states
    // alone.
    auto state = [&](const char* key, GUIStyleState& st, const GUIStyleState& fallback) {
        if (j.contains(key)) {
            st = fallback;
            ReadState(j[key], PointerJoin(at, key), ctx, st);
        } else if (wroteNormal) {
            st = fallback;
        }
    };
    // Hover has to be settled first because the other two fall back to it: with "normal" and
    // "hover" written and "active" left out, active looks like hover.
    state("hover", s.hover, s.normal);
    state("active", s.active, s.hover);
    state("focused", s.focused, s.hover);

    if (j.contains("border")) s.border = ReadOffset(j["border"], PointerJoin(at, "border"));
    if (j.contains("padding")) s.padding = ReadOffset(j["padding"], PointerJoin(at, "padding"));
    // 0 is allowed and selects the GUI's default size.
    if (j.contains("fontSize")) s.fontSize = ReadInt(j["fontSize"], PointerJoin(at, "fontSize"), 0);
    if (j.contains("alignment")) s.alignment = ReadAlignment(j["alignment"], PointerJoin(at, "alignment"));
    if (j.contains("fixedWidth")) s.fixedWidth = ReadNonNegative(j["fixedWidth"], PointerJoin(at, "fixedWidth"));
    if (j.contains("fixedHeight")) s.fixedHeight = ReadNonNegative(j["fixedHeight"], PointerJoin(at, "fixedHeight"));
    if (j.contains("wordWrap")) {
        Expect(j["wordWrap"].is_boolean(), j["wordWrap"], PointerJoin(at, "wordWrap"), "true or false");
        s.wordWrap = j["wordWrap"].get<bool>();
    }
    if (j.contains("keepShape")) {
        Expect(j["keepShape"].is_boolean(), j["keepShape"], PointerJoin(at, "keepShape"), "true or false");
        s.keepShape = j["keepShape"].get<bool>();
    }
    if (j.contains("caption")) {
        Expect(j["caption"].is_string(), j["caption"], PointerJoin(at, "caption"), "a string");
        s.caption = j["caption"].get<std::string>();
    }
    if (j.contains("contentArea")) s.contentArea = ReadArea(j["contentArea"], PointerJoin(at, "contentArea"));
    // The icon is read as a texture alone, not as a state object, so it cannot set colours of its
    // own.
    if (j.contains("icon")) ReadTexture(j["icon"], PointerJoin(at, "icon"), ctx, s.icon);
    if (j.contains("iconScale")) s.iconScale = ReadNonNegative(j["iconScale"], PointerJoin(at, "iconScale"));
    return s;
}

}  // namespace

// Returns nullptr with `error` set on the first fault found, and leaves `error` untouched on
// success. `contentDir` is used only to check that texture files exist.
std::shared_ptr<GUISkin> ParseSkin(const json& j, const std::string& contentDir, std::string& error) {
    Context ctx{contentDir};
    try {
        Expect(j.is_object(), j, "", "a skin object");
        // Works on a copy of the built-in skin, so a default style missing from the file keeps its
        // built-in look and the shared one is not changed.
        auto skin = std::make_shared<GUISkin>(GUISkin::Default());
        skin->customStyles.clear();
        // Default styles in a fixed order so a later one may name an earlier one as its base.
        std::pair<const char*, GUIStyle*> defaults[] = {
            {"box", &skin->box},
            {"button", &skin->button},
            {"label", &skin->label},
            {"textArea", &skin->textArea},
            {"textField", &skin->textField},
            {"toggle", &skin->toggle},
            {"window", &skin->window},
            {"horizontalSlider", &skin->horizontalSlider},
            {"horizontalSliderThumb", &skin->horizontalSliderThumb},
            {"verticalSlider", &skin->verticalSlider},
            {"verticalSliderThumb", &skin->verticalSliderThumb}};
        // All top-level keys are checked before any style is read, so an unknown key is reported
        // ahead of faults inside the styles.
        for (auto& [key, value] : j.items()) {
            bool known = key == "name" || key == "customStyles" || key == "designHeight";
            for (auto& d : defaults) known |= key == d.first;
            if (!known) Fail(PointerJoin("", key), "unknown key '" + key + "'");
        }
        skin->name = "skin";
        if (j.contains("name")) {
            Expect(j["name"].is_string(), j["name"], "/name", "a string");
            skin->name = j["name"].get<std::string>();
        }
        if (j.contains("designHeight")) {
            skin->designHeight = ReadNonNegative(j["designHeight"], "/designHeight");
            // Small values would give huge scales: a design height of 10 on a 1080 screen would
            // enlarge everything 108 times.
            if (skin->designHeight > 0 && skin->designHeight < 100) Fail("/designHeight", "must be 0 or at least 100 (pixels)");
        }
        for (auto& [key, style] : defaults) {
            if (!j.contains(key)) continue;
            std::string name = style->name;  // default styles keep their draw-list names
            *style = ReadStyle(j[key], PointerJoin("", key), ctx, *skin, *style);
            // A "name" inside a default style is checked but has no effect; FindStyle needs the
            // built-in name to find the style as a base.
            style->name = name;
            style->customIndex = -1;
        }
        if (j.contains("customStyles")) {
            const json& list = j["customStyles"];
            Expect(list.is_array(), list, "/customStyles", "an array of styles");
            skin->customStyles.reserve(list.size());
            for (size_t i = 0; i < list.size(); ++i) {
                // Custom styles start from an empty style, not from a default one: no background,
                // no padding, black text. The generated name also works as a base, so the third
                // entry may say "custom0".
                GUIStyle blank;
                blank.name = "custom" + std::to_string(i);
                // Each style is added as soon as it is read, which is what lets the following ones
                // use it as their base.
                skin->customStyles.push_back(ReadStyle(list[i], PointerJoin("/customStyles", i), ctx, *skin, blank));
                skin->customStyles.back().customIndex = static_cast<int>(i);
            }
        }
        // Has to come after the last style is read and before the first fit, which scales from the
        // sizes stored here.
        skin->KeepDesignSizes();
        return skin;
    } catch (const Fault& f) {
        error = f.where + ": " + f.what;
    } catch (const std::exception& e) {
        // Other exceptions, such as those of the JSON library, carry no skin pointer, so only
        // their own text is passed on.
        error = e.what();
    }
    return nullptr;
}

namespace {
// Weak pointers, so being listed does not keep a skin alive after its last holder lets go.
std::vector<std::weak_ptr<GUISkin>>& FittedSkins() {
    static std::vector<std::weak_ptr<GUISkin>> skins;
    return skins;
}
}  // namespace

// Accepts the null result of a failed parse and ignores it. A skin without a design height is not
// listed because FitToScreen would do nothing for it.
void ListFittedSkin(const std::shared_ptr<GUISkin>& skin) {
    if (skin && skin->designHeight > 0) FittedSkins().push_back(skin);
}

void FitListedSkins(int screenHeight) {
    auto& skins = FittedSkins();
    // Entries of destroyed skins are removed here, so the list does not grow as skins are loaded
    // again. The remaining calls are cheap while the height is unchanged, since FitToScreen then
    // returns at once.
    std::erase_if(skins, [](const std::weak_ptr<GUISkin>& w) { return w.expired(); });
    for (auto& w : skins)
        if (auto s = w.lock()) s->FitToScreen(screenHeight);
}

namespace {
// Registers the loader during static initialisation; the constant exists only to make that call
// happen. A source without asset info gives an empty content folder, which turns off the check for
// missing texture files.
[[maybe_unused]] const bool kSkinLoader = RegisterAssetLoader<GUISkin>(
    "skin", [](const AssetSource& src, std::string& error) -> std::shared_ptr<GUISkin> {
        if (!src.recipe) {
            error = "a skin must be a JSON file";
            return nullptr;
        }
        auto skin = ParseSkin(*src.recipe, src.info ? src.info->contentDir : std::string{}, error);
        ListFittedSkin(skin);
        return skin;
    });
}  // namespace

}  // namespace tg
