// Every model the game ships loads, with its skin, the clips the game plays and a triangle count inside
// its budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/anim/animation_clip.h"
#include "platform/core/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/terrain_drawing.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "test_paths.h"

namespace tg {
namespace {

const char* const kAnimals[] = {"fox", "stag", "wolf", "boar", "rhino", "hippo"};
const char* const kAnimalClips[] = {"idle", "graze", "walk", "trot", "run", "Run", "attack", "death"};
const std::set<std::string> kSkeleton = {"",      "Body",  "Neck",  "Neck/Head", "Neck/Head/EarL", "Neck/Head/EarR",
                                         "Tail",  "LegFL", "LegFR", "LegBL",     "LegBR"};

Engine ContentEngine() {
    EngineOptions options;
    options.info.contentDir = TALLGRASS_CONTENT_DIR;
    return Engine(std::move(options));
}

TEST(ShippedModels, EveryFileLoads) {
    Engine engine = ContentEngine();
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::string(TALLGRASS_CONTENT_DIR) + "/models")) {
        if (entry.path().extension() != ".glb" && entry.path().extension() != ".gltf") continue;
        ++files;
        std::string error;
        auto mesh = LoadAsset<Mesh>(engine, "models/" + entry.path().filename().string(), error);
        ASSERT_NE(mesh, nullptr) << error;
        EXPECT_FALSE(mesh->indices.empty()) << entry.path();
    }
    EXPECT_GE(files, 6);
}

// Each animal: skinned on the quadruped skeleton, 600-1,500 triangles near, 150-300 far and 40-100 for the
// impostor (on the animal's own joint only), every clip the templates and the locomotion blender name,
// moving only joints of the skeleton.
TEST(ShippedModels, AnimalsHaveSkinClipsAndBudget) {
    Engine engine = ContentEngine();
    for (const char* animal : kAnimals) {
        const std::string file = std::string("models/") + animal + ".glb";
        struct Level { std::string part; size_t fewest, most; };
        for (const Level& level : {Level{animal, 600, 1500}, Level{std::string(animal) + "_far", 150, 300},
                                   Level{std::string(animal) + "_impostor", 40, 100}}) {
            std::string error;
            auto mesh = LoadAsset<Mesh>(engine, file + "#" + level.part, error);
            ASSERT_NE(mesh, nullptr) << error;
            ASSERT_NE(mesh->skin, nullptr) << level.part;
            EXPECT_EQ(std::set<std::string>(mesh->skin->jointPaths.begin(), mesh->skin->jointPaths.end()), kSkeleton)
                << level.part;
            EXPECT_EQ(mesh->skin->joints.size(), mesh->vertices.size());
            if (level.part.find("_impostor") != std::string::npos)  // drawn unposed: every corner on the animal's joint
                for (size_t v = 0; v < mesh->vertices.size(); ++v)
                    ASSERT_EQ(mesh->skin->jointPaths[mesh->skin->joints[v][0]], "") << level.part << " vertex " << v;
            const size_t triangles = mesh->indices.size() / 3;
            EXPECT_GE(triangles, level.fewest) << level.part;
            EXPECT_LE(triangles, level.most) << level.part;
        }
        std::string error;
        for (const char* name : kAnimalClips) {
            auto clip = LoadAsset<AnimationClip>(engine, file + "#" + name, error);
            ASSERT_NE(clip, nullptr) << error;
            EXPECT_EQ(clip->name, name);
            EXPECT_GT(clip->length, 0.0f);
            for (const ChildCurves& c : clip->children) EXPECT_TRUE(kSkeleton.count(c.path)) << file << "#" << name << ": " << c.path;
        }
    }
}

// Idle is alive: the chest breathes, the ears flick and the tail swings.
TEST(ShippedModels, IdleBreathesFlicksAndSwings) {
    Engine engine = ContentEngine();
    for (const char* animal : kAnimals) {
        std::string error;
        auto clip = LoadAsset<AnimationClip>(engine, std::string("models/") + animal + ".glb#idle", error);
        ASSERT_NE(clip, nullptr) << error;
        auto range = [&](const std::string& path, const Curve ChildCurves::*curve) {
            float lo = 1e9f, hi = -1e9f;
            for (const ChildCurves& c : clip->children)
                if (c.path == path)
                    for (float t = 0; t <= clip->length; t += 0.05f) {
                        Vector3 v = (c.*curve).Evaluate(t);
                        lo = std::min({lo, v.x, v.y, v.z});
                        hi = std::max({hi, v.x, v.y, v.z});
                    }
            return hi - lo;
        };
        EXPECT_GT(range("Body", &ChildCurves::scale), 0.02f) << animal << " breathes";
        EXPECT_GT(range("Neck/Head/EarL", &ChildCurves::rotation), 15.0f) << animal << " flicks its ears";
        EXPECT_GT(range("Neck/Head/EarR", &ChildCurves::rotation), 15.0f) << animal;
        EXPECT_GT(range("Tail", &ChildCurves::rotation), 10.0f) << animal << " swings its tail";
    }
}

// The rifles in hand (body, stock, bolt and magazine together) fill the screen: 2,000-4,000 triangles, rigid.
TEST(ShippedModels, RiflesInHandKeepTheirBudget) {
    Engine engine = ContentEngine();
    std::string error;
    auto part = [&](const std::string& name) {
        auto mesh = LoadAsset<Mesh>(engine, "models/rifles.glb#" + name, error);
        EXPECT_NE(mesh, nullptr) << error;
        if (mesh) {
            EXPECT_EQ(mesh->skin, nullptr) << name;
        }
        return mesh ? mesh->indices.size() / 3 : 0;
    };
    const size_t moving = part("bolt") + part("magazine");
    struct Build { const char* body; const char* stock; };
    for (Build b : {Build{"scoped_body", "stock"}, Build{"open_sights_body", "stock"}, Build{"carbine_body", "carbine_stock"}}) {
        const char* body = b.body;
        const size_t inHand = part(body) + part(b.stock) + moving;
        EXPECT_GE(inHand, 2000u) << body;
        EXPECT_LE(inHand, 4000u) << body;
    }
}

// The stocks wear the file's walnut picture: small (the software renderer pays per texture read), grained
// across (lines up the stock's sides) and not along, seamless where it repeats, and the stocks carry texture
// coordinates that run along the wood.
TEST(ShippedModels, StocksWearASmallSeamlessWalnutPicture) {
    Engine engine = ContentEngine();
    std::string error;
    auto walnut = LoadAsset<Texture>(engine, "models/rifles.glb#walnut", error);
    ASSERT_NE(walnut, nullptr) << error;
    EXPECT_LE(walnut->width * walnut->height, 128 * 64);
    EXPECT_TRUE(walnut->repeat);
    auto luma = [&](int x, int y) {
        const Color c = walnut->GetPixel((x + walnut->width) % walnut->width, (y + walnut->height) % walnut->height);
        return (c.r + c.g + c.b) / 3.0f;
    };
    float across = 0, along = 0, seamX = 0, seamY = 0, lightest = 0, darkest = 1;
    for (int y = 0; y < walnut->height; ++y)
        for (int x = 0; x < walnut->width; ++x) {
            across += std::fabs(luma(x, y + 1) - luma(x, y));
            along += std::fabs(luma(x + 1, y) - luma(x, y));
            lightest = std::max(lightest, luma(x, y));
            darkest = std::min(darkest, luma(x, y));
        }
    for (int y = 0; y < walnut->height; ++y) seamX += std::fabs(luma(0, y) - luma(-1, y));
    for (int x = 0; x < walnut->width; ++x) seamY += std::fabs(luma(x, 0) - luma(x, -1));
    EXPECT_GT(lightest - darkest, 0.2f) << "grain shows";
    EXPECT_GT(across, 2.0f * along) << "lines run along the stock";
    // Across each edge it wraps to, the picture changes no more than between neighbours inside it.
    EXPECT_LT(seamX / walnut->height, 1.5f * along / (walnut->width * walnut->height));
    EXPECT_LT(seamY / walnut->width, 1.5f * across / (walnut->width * walnut->height));
    for (const char* stock : {"stock", "carbine_stock"}) {
        auto mesh = LoadAsset<Mesh>(engine, std::string("models/rifles.glb#") + stock, error);
        ASSERT_NE(mesh, nullptr) << error;
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const MeshVertex& v : mesh->vertices) {
            lo = {std::min(lo.x, v.uv.x), std::min(lo.y, v.uv.y)};
            hi = {std::max(hi.x, v.uv.x), std::max(hi.y, v.uv.y)};
        }
        EXPECT_GT(hi.x - lo.x, 0.7f) << stock << ": the picture runs the stock's length";
        EXPECT_GT(hi.y - lo.y, 1.0f) << stock << ": and repeats up its sides";
    }
}

// Each biome's three species at each level: rigid, inside their budgets (near 200-600, low 50-160, the far
// cards at most 64), standing on the origin at unit height, swaying from the top and still at the foot.
TEST(ShippedModels, TreesOfEveryBiomeKeepTheirBudgetAndSway) {
    Engine engine = ContentEngine();
    struct Level { const char* suffix; size_t fewest, most; };
    const Level levels[] = {{"", 200, 600}, {"_low", 50, 160}, {"_far", 8, 64}};
    for (const char* biome : {"meadow", "pine", "savanna", "wetland", "snow", "autumn"})
        for (int n = 1; n <= 3; ++n)
            for (const Level& level : levels) {
                const std::string part = std::string("models/trees_") + biome + ".glb#tree" + std::to_string(n) + level.suffix;
                std::string error;
                auto mesh = LoadAsset<Mesh>(engine, part, error);
                ASSERT_NE(mesh, nullptr) << error;
                EXPECT_EQ(mesh->skin, nullptr) << part;
                const size_t triangles = mesh->indices.size() / 3;
                EXPECT_GE(triangles, level.fewest) << part;
                EXPECT_LE(triangles, level.most) << part;
                EXPECT_NEAR(mesh->boundsMin.y, 0.0f, 0.02f) << part;
                EXPECT_NEAR(mesh->boundsMax.y, 1.0f, 0.01f) << part;
                float footSway = 0, topSway = 0;
                for (const MeshVertex& v : mesh->vertices) {
                    if (v.position.y < 0.05f) footSway = std::max(footSway, v.uv.y);
                    if (v.position.y > 0.9f) topSway = std::max(topSway, v.uv.y);
                    EXPECT_LE(v.uv.y, 1.0f) << part;
                }
                EXPECT_LT(footSway, 0.01f) << part;
                EXPECT_GT(topSway, 0.7f) << part;
            }
}

// The props: a bush for every biome big enough to hide a fox (1.2 m high, 2.2 m across) that sways; a grass
// tuft cheap enough to scatter (at most 16 triangles); the fence, hide and signpost rigid and standing on y = 0.
TEST(ShippedModels, PropsStandOnTheGroundInsideTheirBudgets) {
    Engine engine = ContentEngine();
    struct Prop { std::string name; size_t most; float height; float across; bool sways; };
    std::vector<Prop> props = {{"grass_tuft", 16, 0.3f, 0.2f, true}, {"fence", 120, 1.1f, 2.9f, false},
                               {"hide", 600, 4.2f, 2.0f, false}, {"signpost", 200, 2.5f, 2.0f, false}};
    for (const char* biome : {"meadow", "pine", "savanna", "wetland", "snow", "autumn"})
        props.push_back({std::string("bush_") + biome, 400, 1.2f, 2.2f, true});
    for (const Prop& prop : props) {
        std::string error;
        auto mesh = LoadAsset<Mesh>(engine, "models/props.glb#" + prop.name, error);
        ASSERT_NE(mesh, nullptr) << error;
        EXPECT_EQ(mesh->skin, nullptr) << prop.name;
        EXPECT_LE(mesh->indices.size() / 3, prop.most) << prop.name;
        EXPECT_NEAR(mesh->boundsMin.y, 0.0f, 0.01f) << prop.name;
        EXPECT_GE(mesh->boundsMax.y, prop.height) << prop.name;
        EXPECT_GE(std::max(mesh->boundsMax.x - mesh->boundsMin.x, mesh->boundsMax.z - mesh->boundsMin.z), prop.across)
            << prop.name;
        float sway = 0;
        for (const MeshVertex& v : mesh->vertices) sway = std::max(sway, v.uv.y);
        EXPECT_EQ(sway > 0.2f, prop.sways) << prop.name;
    }
}

// The far bushes (drawn beyond their lodDistance, a few dozen pixels across) take the same room as the near
// ones, within a hand's breadth, in at most 60 % of their triangles, and sway as they do.
TEST(ShippedModels, FarBushesKeepTheirOutlineInFewerFacets) {
    Engine engine = ContentEngine();
    std::vector<std::string> parts;
    for (const char* biome : {"meadow", "pine", "savanna", "wetland", "snow", "autumn"})
        parts.push_back(std::string("props.glb#bush_") + biome);
    auto swayOf = [](const Mesh& m) {
        float sway = 0;
        for (const MeshVertex& v : m.vertices) sway = std::max(sway, v.uv.y);
        return sway;
    };
    for (const std::string& part : parts) {
        std::string error;
        auto nearMesh = LoadAsset<Mesh>(engine, "models/" + part, error);
        auto farMesh = LoadAsset<Mesh>(engine, "models/" + part + "_far", error);
        ASSERT_NE(nearMesh, nullptr) << error;
        ASSERT_NE(farMesh, nullptr) << error;
        EXPECT_LE(farMesh->indices.size() * 10, nearMesh->indices.size() * 6) << part;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(farMesh->boundsMin[axis], nearMesh->boundsMin[axis], 0.15f) << part << " axis " << axis;
            EXPECT_NEAR(farMesh->boundsMax[axis], nearMesh->boundsMax[axis], 0.15f) << part << " axis " << axis;
        }
        EXPECT_NEAR(swayOf(*farMesh), swayOf(*nearMesh), 0.1f) << part;
    }
}

// The terrain's forest takes each biome's generated species; an unknown biome takes the meadow's.
TEST(ShippedModels, TheForestLoadsTheBiomesTrees) {
    Engine engine = ContentEngine();
    for (const char* biome : {"pine", "snow", "no such biome"}) {
        const TreeKit kit = LoadTreeKit(engine, biome);
        ASSERT_EQ(kit.size(), 3u) << biome;
        for (const TreeSpeciesMeshes& species : kit)
            for (const auto& level : species.levels) EXPECT_NE(level, nullptr) << biome;
    }
    EXPECT_EQ(LoadTreeKit(engine, "no such biome")[0].levels[0], LoadTreeKit(engine, "meadow")[0].levels[0]);
    EXPECT_NE(LoadTreeKit(engine, "pine")[0].levels[0], LoadTreeKit(engine, "meadow")[0].levels[0]);
}

}  // namespace
}  // namespace tg
