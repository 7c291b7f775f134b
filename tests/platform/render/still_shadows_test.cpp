/*
 * Checks a cached mesh of blob shadows against shadows laid afresh. An update takes the discs, a
 * stamp for the ground and a function giving the ground's height, and tells whether it had to
 * remake the mesh. The ground function cannot be compared with an earlier one, so the stamp has to
 * change whenever the ground does. The last test covers the stamp computed from a scene's
 * terrains.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/terrain.h"
#include "platform/render/still_shadows.h"

namespace tg {
namespace {

// A tilted plane gives different heights under one disc: at (8, -3) it is 2.4 + 0.3 = 2.7. It
// reports ground everywhere by returning true.
const GroundHeight kSlope = [](float x, float z, float& y) {
    y = 0.3f * x - 0.1f * z;
    return true;
};

std::vector<StillDisc> ThreeTrees() { return {{{0, 0, 0}, 1.5f, 0.4f}, {{8, 2.4f, -3}, 2.0f, 0.4f}, {{-5, -1, 6}, 0.9f, 0.4f}}; }

// Every disc's range holds exactly the triangles AppendBlobShadow lays for it now.
void ExpectDiscsAsLaid(const StillShadows& s, const std::vector<StillDisc>& discs, const GroundHeight& ground,
                       const std::string& what) {
    // The count is asserted, not just expected, because the loop reads a range for each disc by
    // index.
    ASSERT_EQ(s.ranges().size(), discs.size()) << what;
    for (size_t i = 0; i < discs.size(); ++i) {
        std::vector<MeshVertex> laid;
        AppendBlobShadow(laid, discs[i].foot, discs[i].radius, discs[i].opacity, ground);
        const StillShadows::Range r = s.ranges()[i];
        ASSERT_EQ(r.count, laid.size()) << what << " disc " << i;
        for (size_t k = 0; k < laid.size(); ++k) {
            // A range counts indices, not vertices, so each corner is looked up through the index
            // list. The comparison then holds however the vertices are stored.
            const MeshVertex& v = s.mesh().vertices[s.mesh().indices[r.first + k]];
            // Equality is meant here: the cached triangles must match the freshly laid ones in
            // both value and order.
            EXPECT_EQ(v.position, laid[k].position) << what << " disc " << i;
            EXPECT_EQ(v.uv, laid[k].uv) << what;
            EXPECT_EQ(v.color.a, laid[k].color.a) << what;
        }
    }
}

TEST(StillShadows, MadeAgainOnlyWhenADiscOrTheGroundChanges) {
    struct Case {
        const char* what;
        std::function<void(std::vector<StillDisc>&, uint64_t&, GroundHeight&)> change;
        bool remade;
    };
    const GroundHeight flat = [](float, float, float& y) {
        y = 1.0f;
        return true;
    };
    // In the last row the stamp and the ground function change together, as the cache depends on
    // the stamp to notice it. Clearing the list must also count as a change and leave no ranges.
    const std::vector<Case> cases = {
        {"nothing", [](auto&, auto&, auto&) {}, false},
        {"a tree moved", [](auto& d, auto&, auto&) { d[1].foot.x += 0.25f; }, true},
        {"a tree grew", [](auto& d, auto&, auto&) { d[2].radius = 2.5f; }, true},
        {"a shadow faded", [](auto& d, auto&, auto&) { d[0].opacity = 0.2f; }, true},
        {"a tree more", [](auto& d, auto&, auto&) { d.push_back({{20, 6, 1}, 1.2f, 0.4f}); }, true},
        {"a tree gone", [](auto& d, auto&, auto&) { d.erase(d.begin()); }, true},
        {"no trees", [](auto& d, auto&, auto&) { d.clear(); }, true},
        {"the ground changed", [&](auto&, auto& stamp, auto& ground) { ++stamp, ground = flat; }, true},
    };
    for (const Case& c : cases) {
        StillShadows s;
        std::vector<StillDisc> discs = ThreeTrees();
        uint64_t stamp = 7;
        GroundHeight ground = kSlope;
        EXPECT_TRUE(s.Update(discs, stamp, ground)) << c.what;  // the first time it is made
        ExpectDiscsAsLaid(s, discs, ground, c.what);
        c.change(discs, stamp, ground);
        EXPECT_EQ(s.Update(discs, stamp, ground), c.remade) << c.what;
        // Laid again even for the row that is not remade, so a kept mesh has to be right as well
        // as untouched.
        ExpectDiscsAsLaid(s, discs, ground, c.what);
        EXPECT_EQ(s.discs(), discs) << c.what;
        // The second identical call shows that the update stored its new inputs; had it not, the
        // mesh would be remade every frame.
        EXPECT_FALSE(s.Update(discs, stamp, ground)) << c.what << ": the same again";
    }
}

TEST(StillShadows, TheMeshIsMarkedForUploadOnlyWhenMadeAgain) {
    StillShadows s;
    s.Update(ThreeTrees(), 1, kSlope);
    ASSERT_TRUE(s.mesh().dirty);
    const_cast<Mesh&>(s.mesh()).dirty = false;  // as the renderer leaves it after the upload
    s.Update(ThreeTrees(), 1, kSlope);
    EXPECT_FALSE(s.mesh().dirty);
    // The discs are the same and only the stamp goes from 1 to 2, which is enough to ask for a new
    // upload.
    s.Update(ThreeTrees(), 2, kSlope);
    EXPECT_TRUE(s.mesh().dirty);
}

TEST(StillShadows, TheGroundStampFollowsTheTerrains) {
    EngineOptions o;
    o.info.headless = true;
    Engine engine(std::move(o));
    const uint64_t none = SceneGroundStamp(engine);
    GameObject* go = engine.CreateGameObject("Terrain");
    auto* t = go->AddComponent<Terrain>();
    t->SetHeights(3, 3, std::vector<float>(9, 1.0f));
    const uint64_t one = SceneGroundStamp(engine);
    EXPECT_NE(one, none);
    EXPECT_EQ(SceneGroundStamp(engine), one) << "nothing changed";
    struct Case {
        const char* what;
        // A row without an undo holds an empty function, which tests as false in the loop.
        std::function<void()> change, undo;
    };
    const std::vector<Case> cases = {
        {"new heights", [&] { t->SetHeights(3, 3, std::vector<float>(9, 2.0f)); }, nullptr},
        {"moved", [&] { go->transform()->SetPosition({0, 0.5f, 0}); }, [&] { go->transform()->SetPosition({0, 0, 0}); }},
        {"switched off", [&] { t->enabled = false; }, [&] { t->enabled = true; }},
    };
    uint64_t before = SceneGroundStamp(engine);
    for (const Case& c : cases) {
        c.change();
        const uint64_t after = SceneGroundStamp(engine);
        EXPECT_NE(after, before) << c.what;
        if (c.undo) {
            c.undo();
            // Undoing a move or a switch must give the old stamp back, so the stamp follows the
            // terrain's present state and is no mere count of changes.
            EXPECT_EQ(SceneGroundStamp(engine), before) << c.what << " and back";
        } else {
            // The new heights stay in place, so their stamp becomes the one the next rows are
            // compared with.
            before = after;
        }
    }
}

}  // namespace
}  // namespace tg
