/*
 * Requests small Token assets through a typed and a type-erased call and watches when a real load
 * happens. Sharing is seen from equal pointers and from a global load counter. The keys tested are
 * file path, inline recipe text and content folder, and failed loads must leave nothing behind.
 * Content is written to a temporary folder before the requests, as the engine reads from there.
 */
#include "platform/scene/assets.h"

#include <gtest/gtest.h>

#include "scene_test_support.h"

namespace tg::scenetest {
namespace {

// Has no loader, so asking for it must fail even though the file exists.
struct Unloadable {};

class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("tokens/red.txt", "red\n");
        // The leading comment line means that asset files must be read with comments allowed. The
        // bad file below stops in the middle of an object.
        content.Write("tokens/recipe.json", "// a recipe file\n{\"name\": \"from file\"}");
        content.Write("tokens/bad.json", "{\"name\": ");
    }
    TempContent content;
    // Declared after content because members are built in order and the options are made from the
    // folder.
    Engine engine{OptionsFor(content)};
};

TEST_F(AssetCacheTest, OneLoadPerPathAndPerRecipeText) {
    std::string error;
    // The counter is global and keeps loads made by other tests, so only the difference counts.
    int before = g_tokenLoads;
    auto a = LoadAsset<Token>(engine, "tokens/red.txt", error);
    auto b = LoadAsset<Token>(engine, "tokens/red.txt", error);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name, "red");
    nlohmann::json recipe = {{"name", "green"}};
    auto c = std::static_pointer_cast<Token>(LoadAssetErased(engine, typeid(Token), "@inline", &recipe, error));
    auto d = std::static_pointer_cast<Token>(LoadAssetErased(engine, typeid(Token), "@inline", &recipe, error));
    EXPECT_EQ(c, d);
    EXPECT_EQ(c->name, "green");
    // Four requests, two loads: one for the file and one for the recipe.
    EXPECT_EQ(g_tokenLoads - before, 2);
    EXPECT_EQ(AssetKindOf(typeid(Token)), "token");
}

TEST_F(AssetCacheTest, JsonFilesArriveAsRecipes) {
    std::string error;
    auto t = LoadAsset<Token>(engine, "tokens/recipe.json", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->name, "from file");
}

TEST_F(AssetCacheTest, FaultsAreClearAndNotCached) {
    struct Case {
        std::type_index type;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {typeid(Token), "tokens/none.txt", "missing token 'tokens/none.txt'"},
        {typeid(Token), "/etc/passwd", "must be relative and stay inside the content folder"},
        {typeid(Token), "tokens/../../x", "must be relative and stay inside the content folder"},
        {typeid(Token), "tokens/bad.json", "token 'tokens/bad.json': bad JSON at line 1"},
        {typeid(Unloadable), "tokens/red.txt", "no loader for assets of type"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LoadAssetErased(engine, c.type, c.path, nullptr, error), nullptr) << c.path;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.path << ": " << error;
    }
    // A file that appears later is found: failures are not remembered.
    content.Write("tokens/none.txt", "late\n");
    std::string error;
    auto t = LoadAsset<Token>(engine, "tokens/none.txt", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->name, "late");
}

TEST_F(AssetCacheTest, CachedPerContentFolder) {
    TempContent other;
    other.Write("tokens/red.txt", "other red\n");
    Engine otherEngine{OptionsFor(other)};
    std::string error;
    EXPECT_EQ(LoadAsset<Token>(engine, "tokens/red.txt", error)->name, "red");
    // Both engines ask for the same type and path; a cache keyed on those alone would return "red"
    // twice.
    EXPECT_EQ(LoadAsset<Token>(otherEngine, "tokens/red.txt", error)->name, "other red");
}

}  // namespace
}  // namespace tg::scenetest
