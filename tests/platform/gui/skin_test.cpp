// Skin files: the shipped skins load through the asset cache, styles inherit and fall back as documented,
// and a broken file gives one clear error naming where it is wrong.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include "gui_test_support.h"
#include "platform/gui/skin_json.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"

namespace tg {
namespace {

// Loads skins in two ways: from files through an engine whose content directory is set here, and
// from JSON text handed straight to ParseSkin. The parse tests check how styles inherit from their
// base, how states fall back, and which error a bad value gives. LoadAsset puts the file's name in
// front of such an error, which the tests with temporary files compare in full. The checksum tests
// load shipped art, feed its pixels through Fnv and compare the result with stored values, so a
// change in the painted bytes makes them fail.
EngineOptions ContentOptions(const std::string& dir) {
    EngineOptions o;
    o.info.contentDir = dir;
    return o;
}

TEST(GuiSkinFile, TheShippedSkinsLoadWithTheirCustomStyles) {
    Engine engine(ContentOptions(TALLGRASS_CONTENT_DIR));
    std::string error;
    auto demo = LoadAsset<GUISkin>(engine, "skins/demo.json", error);
    ASSERT_TRUE(demo) << error;
    EXPECT_EQ(demo->name, "demo");
    // Stops the test here if the list is short, since Custom(1) below needs a second entry.
    ASSERT_GE(demo->customStyles.size(), 45u);
    const GUIStyle& play = demo->Custom(1);
    EXPECT_EQ(play.caption, "PLAY");
    EXPECT_EQ(play.customIndex, 1);
    EXPECT_EQ(play.alignment, TextAnchor::MiddleCenter);  // from its base, the skin's button
    ASSERT_TRUE(play.normal.texture);                      // an inline recipe, made at load
    EXPECT_GT(play.normal.texture->width, 0);
    // Hover has a picture of its own, so the next check can tell a fallback on hover from a
    // fallback on normal.
    EXPECT_NE(play.hover.texture, play.normal.texture);
    EXPECT_EQ(play.active.texture, play.hover.texture);   // active falls back on hover
    EXPECT_EQ(demo->verticalSliderThumb.fixedHeight, 24);

    auto plain = LoadAsset<GUISkin>(engine, "skins/default.json", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->button.name, "button");
    EXPECT_EQ(plain->button.hover.textColor, Color::white());  // a state left out copies normal's text colour
}

// The button writes a red normal background and a green active text colour. Hover is left out and
// copies normal. Active keeps its own green text but takes the red background from normal, since a
// state fills what it leaves out from normal.
TEST(GuiSkinFile, StatesFollowTheirOwnNormalAndDefaultsAreKeptUnlessWritten) {
    auto j = nlohmann::json::parse(R"({
        "button": {"normal": {"background": "#ff0000"}, "active": {"textColor": [0, 1, 0]}},
        "customStyles": [
            {"base": "button", "caption": "GO", "fontSize": 30, "border": [1, 2, 3, 4], "padding": 5},
            {"base": "button", "background": [0, 0, 1, 1]}
        ]})");
    std::string error;
    auto skin = ParseSkin(j, "", error);
    ASSERT_TRUE(skin) << error;
    EXPECT_EQ(skin->button.hover.background, Color::red());
    EXPECT_EQ(skin->button.active.background, Color::red());
    EXPECT_EQ(skin->button.active.textColor, Color::green());
    EXPECT_EQ(skin->label.name, "label");  // not in the file: the built-in label
    const GUIStyle& go = skin->customStyles[0];
    EXPECT_EQ(go.active.textColor, Color::green());  // no state written: the base's states stay
    // Four numbers are read as left, right, top, bottom, so the last of [1, 2, 3, 4] is the
    // bottom. The single 5 given as padding applies to all sides.
    EXPECT_EQ(go.border.bottom, 4);
    EXPECT_EQ(go.padding.left, 5);
    const GUIStyle& blue = skin->customStyles[1];
    EXPECT_EQ(blue.active.background, Color::blue());  // normal rewritten: the other states follow it
    // Rewriting normal also drops the base's active state: the text goes back to normal's colour
    // instead of keeping the button's green.
    EXPECT_EQ(blue.active.textColor, skin->button.normal.textColor);
}

struct BrokenCase {
    const char* json;
    const char* error;  // the message, or its start where the rest is another module's words
};

class GuiBrokenSkin : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(GuiBrokenSkin, GivesOneClearError) {
    std::string error;
    auto skin = ParseSkin(nlohmann::json::parse(GetParam().json), "", error);
    EXPECT_FALSE(skin);
    // Only the start is compared, because the texture recipe case ends in text from the recipe
    // code. The other cases list their whole message.
    EXPECT_TRUE(error.starts_with(GetParam().error)) << error;
}

// An error opens with the path to the bad value, counting array entries from 0, so /customStyles/1
// is the second style. A fractional font size is refused rather than rounded, and a base must name
// a style that comes earlier. The lambda at the end names the cases by their index.
INSTANTIATE_TEST_SUITE_P(
    Gui, GuiBrokenSkin,
    ::testing::Values(
        BrokenCase{R"([1, 2])", "/: expected a skin object, got an array"},
        BrokenCase{R"({"buton": {}})", "/buton: unknown key 'buton'"},
        BrokenCase{R"({"customStyles": {}})", "/customStyles: expected an array of styles, got an object"},
        BrokenCase{R"({"customStyles": [{}, {"alignment": "Middle"}]})",
                   "/customStyles/1/alignment: unknown alignment 'Middle' (UpperLeft ... LowerRight, MiddleCenter)"},
        BrokenCase{R"({"customStyles": [{"normal": {"background": "red"}}]})",
                   "/customStyles/0/normal/background: expected a colour ([r, g, b, a] in 0..1 or \"#rrggbbaa\"), "
                   "got a string"},
        BrokenCase{R"({"label": {"fontSize": 12.5}})", "/label/fontSize: expected a whole number, got 12.5"},
        BrokenCase{R"({"box": {"padding": [1, 2]}})",
                   "/box/padding: expected [left, right, top, bottom] or one number, got an array"},
        BrokenCase{R"({"customStyles": [{"base": "fancy"}]})", "/customStyles/0/base: no style named 'fancy' above"},
        BrokenCase{R"({"box": {"keepShape": 1}})", "/box/keepShape: expected true or false, got a number"},
        BrokenCase{R"({"customStyles": [{"hover": {"texture": {"recipe": "nope"}}}]})",
                   "/customStyles/0/hover/texture: texture recipe: "}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(GuiSkinFile, ABrokenFileNamesTheFileAndAMissingTextureIsAnError) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("tg_gui_skin_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "skins");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine reads it.
    std::ofstream(dir / "skins" / "bad.json") << R"({"customStyles": [{"wordWrap": "yes"}]})";
    std::ofstream(dir / "skins" / "art.json") << R"({"button": {"texture": "textures/missing.png"}})";
    Engine engine(ContentOptions(dir.string()));
    std::string error;
    EXPECT_FALSE(LoadAsset<GUISkin>(engine, "skins/bad.json", error));
    EXPECT_EQ(error, "skin 'skins/bad.json': /customStyles/0/wordWrap: expected true or false, got a string");
    EXPECT_FALSE(LoadAsset<GUISkin>(engine, "skins/art.json", error));
    EXPECT_EQ(error, "skin 'skins/art.json': /button/texture: missing texture 'textures/missing.png'");
    // The checks above are EXPECTs, which let the test go on after a failure, so the directory is
    // removed even when a message differs.
    std::filesystem::remove_all(dir);
}

// Inline textures of the shipped skins: one texture per distinct recipe, and the painted bytes match a
// checksum taken before the panel painting was made faster.
uint64_t Fnv(uint64_t h, const std::vector<uint8_t>& bytes) {
    // The xor comes before the multiply, and the product wraps modulo 2^64, which is well defined
    // for unsigned numbers. Passing a result back in as h carries the checksum on over another
    // block of bytes, so the order of the blocks matters.
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST(GuiSkinFile, ShippedSkinsShareEachRecipesTextureAndPaintTheSameBytes) {
    Engine engine(ContentOptions(TALLGRASS_CONTENT_DIR));
    // Each skin is paired with the checksum of its inline textures. The running value starts anew
    // for each skin, so the order of this list has no effect on the numbers.
    const std::vector<std::pair<std::string, uint64_t>> skins = {
        {"skins/level.json", 11837071374551032960ull},     {"skins/level_select.json", 614298106761344713ull},
        {"skins/hunt_pages.json", 11307651810367066387ull}, {"skins/hunt_end.json", 13768591448470660951ull},
        {"skins/demo.json", 7753060271887792915ull},        {"skins/ads_panel.json", 8495616945838210243ull},
    };
    for (const auto& [path, golden] : skins) {
        std::string error;
        auto skin = LoadAsset<GUISkin>(engine, path, error);
        ASSERT_TRUE(skin) << error;
        std::map<std::string, const Texture*> byRecipe;
        std::set<const Texture*> seen;
        uint64_t h = 1469598103934665603ull;
        skin->ForEachStyle([&](GUIStyle& st) {
            // Textures enter the checksum in the order they are first met, style by style and in
            // this order of states. Reordering either changes the result even when the pixels stay
            // the same.
            for (const GUIStyleState* s : {&st.normal, &st.hover, &st.active, &st.focused, &st.icon}) {
                if (s->textureRecipe.empty()) continue;
                // A failed ASSERT returns from the lambda only, so the rest of this style is
                // skipped while the walk over the other styles goes on.
                ASSERT_TRUE(s->texture) << path << " " << st.name;
                // emplace leaves an existing entry alone, so it->second is the texture first seen
                // for this recipe, and a later style with the same recipe must point to that same
                // object.
                auto [it, fresh] = byRecipe.emplace(s->textureRecipe, s->texture.get());
                EXPECT_EQ(it->second, s->texture.get()) << path << " " << st.name << ": a second copy";
                // A texture is hashed only when first met: if normal and hover share one, its
                // bytes count once.
                if (seen.insert(s->texture.get()).second) h = Fnv(h, s->texture->pixels);
            }
        });
        // The check in the loop finds two textures for one recipe. Equal counts also rule out the
        // reverse, two different recipes that ended up with the same texture.
        EXPECT_EQ(seen.size(), byRecipe.size()) << path;
        EXPECT_EQ(h, golden) << path;
    }
}

// Text boards on a panel (the level's dialogs and frames): the painted bytes match a checksum taken before
// the board's panel was copied whole.
TEST(GuiSkinFile, ShippedTextBoardsOnPanelsPaintTheSameBytes) {
    Engine engine(ContentOptions(TALLGRASS_CONTENT_DIR));
    const std::vector<std::pair<std::string, uint64_t>> boards = {
        {"textures/level/pause_panel.json", 4405713638690592026ull},
        {"textures/level/objective_panel.json", 5474693725702980050ull},
        {"textures/level/mission_complete.json", 658023355156371099ull},
        {"textures/level/hits_frame.json", 5160190726213621949ull},
        {"textures/hunt_complete.json", 15344171542942651868ull},
    };
    for (const auto& [path, golden] : boards) {
        std::string error;
        auto tex = LoadAsset<Texture>(engine, path, error);
        ASSERT_TRUE(tex) << path << ": " << error;
        // The start value is the one the skin test uses, and the stored checksums hold only for
        // it. Each board is hashed on its own, so a mismatch points to a single file.
        EXPECT_EQ(Fnv(1469598103934665603ull, tex->pixels), golden) << path;
    }
}

}  // namespace
}  // namespace tg
