// The kept GUI geometry is drawn again only for a pass exactly like the kept one: any quad's corner, uv,
// colour, picture, depth or blending, their number, the scale or a picture's upload makes it be built anew,
// and then only the quads that changed are made again.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gui_kept.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

// The two quads share corners, uv and colour and differ only in picture and depth. Both keep the
// default blending, so MakePieces gives two pieces for each.
std::vector<GuiQuad> TwoQuads(const Texture* picture) {
    GuiQuad a;
    a.corners[0] = {10, 10}, a.corners[1] = {90, 10}, a.corners[2] = {90, 40}, a.corners[3] = {10, 40};
    a.uv[0] = {0, 0}, a.uv[1] = {1, 0}, a.uv[2] = {1, 1}, a.uv[3] = {0, 1};
    a.color = {0.2f, 0.4f, 0.6f, 0.8f};
    GuiQuad b = a;
    b.texture = picture;
    b.depth = -1;
    return {a, b};
}

// A stand-in for the renderer's trimming and banding: a quad's pieces follow from it alone (its first
// corner, colour and picture), one piece per quad and a second for a blended one.
void MakePieces(const GuiQuad& q, std::vector<float>& floats, std::vector<GuiPiece>& pieces) {
    // Taken before the insert, because a piece stores where its floats begin in the whole array.
    // Two blended quads made in turn start their pieces at 0, 8, 16 and 24.
    const size_t first = floats.size();
    floats.insert(floats.end(), {q.corners[0].x, q.corners[0].y, 0, 0, q.color.r, q.color.g, q.color.b, q.color.a});
    pieces.push_back({q.texture ? 5u : 0u, false, first, 8});
    if (q.alphaBlend) {
        // The second piece takes the opposite corner, so its floats differ from the first one's
        // and a mix-up of the two would show.
        floats.insert(floats.end(), {q.corners[2].x, q.corners[2].y, 1, 1, 1, 1, 1, 1});
        pieces.push_back({0, true, first + 8, 8});
    }
}

struct Made {
    std::vector<float> floats;
    std::vector<GuiPiece> pieces;
};
// What every quad made afresh gives.
Made Fresh(const std::vector<GuiQuad>& quads) {
    Made m;
    // The same maker appends every quad in order to one array, so the offsets run on from quad to
    // quad just as they must in the kept geometry.
    for (const GuiQuad& q : quads) MakePieces(q, m.floats, m.pieces);
    return m;
}

// Returns how many quads were made this time, not how many there are. It hands over the same
// MakePieces that Fresh uses, so the two results can be compared float by float.
size_t Build(KeptGuiGeometry& kept, const std::vector<GuiQuad>& quads, float scale, const std::vector<uint64_t>& stamps) {
    return kept.Build(quads, scale, stamps, MakePieces);
}

TEST(KeptGuiGeometry, MatchesOnlyThePassItKept) {
    Texture picture, other;
    // One stamp for each quad, in the same order: 0 for the quad without a picture, 7 for the one
    // with it. A new number stands for a new upload.
    const std::vector<uint64_t> stamps{0, 7};
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture anything; all they may change,
        // and the other picture, come in as parameters.
        void (*change)(std::vector<GuiQuad>& quads, float& scale, std::vector<uint64_t>& stamps, const Texture* other);
        bool matches;
    };
    // The corner's 1e-5 is a little more than one float step at 90 (about 7.6e-6), so the value
    // really changes; a much smaller shift would round back to 90. Cases that add, drop or swap
    // quads do the same to the stamps to keep the two lists in step.
    const Case cases[] = {
        {"the same pass", [](auto&, float&, auto&, const Texture*) {}, true},
        {"a corner a millionth of a pixel off", [](auto& q, float&, auto&, const Texture*) { q[1].corners[2].x += 1e-5f; }, false},
        {"another uv", [](auto& q, float&, auto&, const Texture*) { q[1].uv[3].y = 0.5f; }, false},
        {"another colour", [](auto& q, float&, auto&, const Texture*) { q[0].color.a = 0.79f; }, false},
        {"another picture", [](auto& q, float&, auto&, const Texture* o) { q[1].texture = o; }, false},
        {"a picture's pixels uploaded again", [](auto&, float&, auto& s, const Texture*) { s[1] = 8; }, false},
        {"another depth", [](auto& q, float&, auto&, const Texture*) { q[0].depth = 3; }, false},
        {"drawn opaque", [](auto& q, float&, auto&, const Texture*) { q[0].alphaBlend = false; }, false},
        {"a quad more", [](auto& q, float&, auto& s, const Texture*) { q.push_back(q[0]), s.push_back(0); }, false},
        {"a quad fewer", [](auto& q, float&, auto& s, const Texture*) { q.pop_back(), s.pop_back(); }, false},
        {"the quads swapped", [](auto& q, float&, auto& s, const Texture*) { std::swap(q[0], q[1]), std::swap(s[0], s[1]); }, false},
        {"at twice the size (a capture)", [](auto&, float& sc, auto&, const Texture*) { sc = 2.0f; }, false},
        {"a NaN corner", [](auto& q, float&, auto&, const Texture*) { q[0].corners[0].x = std::nanf(""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptGuiGeometry kept;
        const std::vector<GuiQuad> quads = TwoQuads(&picture);
        EXPECT_FALSE(kept.Matches(quads, 1.0f, stamps)) << "nothing kept yet";
        Build(kept, quads, 1.0f, stamps);
        std::vector<GuiQuad> now = quads;
        float scale = 1.0f;
        std::vector<uint64_t> nowStamps = stamps;
        c.change(now, scale, nowStamps, &other);
        EXPECT_EQ(kept.Matches(now, scale, nowStamps), c.matches);
        // The original pass is asked for again afterwards, so in the unchanged case the same
        // question that was just answered yes must now be answered no.
        kept.Forget();
        EXPECT_FALSE(kept.Matches(quads, 1.0f, stamps)) << "forgotten";
    }
}

// Building again makes only the quads unlike the kept one at their place (all of them at another scale or
// after Forget), and the pieces are always those of making every quad afresh.
TEST(KeptGuiGeometry, BuildMakesOnlyTheQuadsThatChanged) {
    Texture picture;
    std::vector<GuiQuad> quads = TwoQuads(&picture);
    // Makes six quads, by turns without and with the picture, whose first corners lie at x 10, 10,
    // 110, 210, 310 and 410. No two neighbours are alike, which the case that shifts all of them
    // by one place relies on.
    for (int i = 0; i < 4; ++i) {
        quads.push_back(quads[i % 2]);
        quads.back().corners[0].x += 100.0f * (i + 1);
    }
    std::vector<uint64_t> stamps(quads.size(), 0);
    struct Case {
        const char* name;
        // The kept geometry is passed too, so that a case can call Forget between the first and
        // the second Build.
        void (*change)(std::vector<GuiQuad>& quads, std::vector<uint64_t>& stamps, float& scale, KeptGuiGeometry& kept);
        size_t made;
    };
    // The counts follow from comparing place by place. A new stamp at place 1 remakes that quad
    // alone, though quads 3 and 5 show the same picture, since their own stamps stay 0. Leaving
    // out the first puts each of the five others where a different quad was kept, so all five are
    // made.
    const Case cases[] = {
        {"nothing changed", [](auto&, auto&, float&, KeptGuiGeometry&) {}, 0},
        {"one mark moved", [](auto& q, auto&, float&, KeptGuiGeometry&) { q[3].corners[0].y += 0.001f; }, 1},
        {"two recoloured", [](auto& q, auto&, float&, KeptGuiGeometry&) { q[0].color.r = 0, q[5].color.g = 0; }, 2},
        {"a picture uploaded again", [](auto&, auto& s, float&, KeptGuiGeometry&) { s[1] = 9; }, 1},
        {"one blended no more (fewer pieces)", [](auto& q, auto&, float&, KeptGuiGeometry&) { q[2].alphaBlend = false; }, 1},
        {"a quad left out at the end", [](auto& q, auto& s, float&, KeptGuiGeometry&) { q.pop_back(), s.pop_back(); }, 0},
        {"a quad added at the end", [](auto& q, auto& s, float&, KeptGuiGeometry&) { q.push_back(q[0]), s.push_back(0); }, 1},
        {"the first left out: all shift", [](auto& q, auto& s, float&, KeptGuiGeometry&) { q.erase(q.begin()), s.erase(s.begin()); }, 5},
        {"another scale", [](auto&, auto&, float& sc, KeptGuiGeometry&) { sc = 2.0f; }, 6},
        {"forgotten", [](auto&, auto&, float&, KeptGuiGeometry& k) { k.Forget(); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptGuiGeometry kept;
        // Nothing is kept yet, so the first Build has to make all six quads; the count of the
        // second one means something only after that.
        ASSERT_EQ(Build(kept, quads, 1.0f, stamps), quads.size());
        std::vector<GuiQuad> now = quads;
        std::vector<uint64_t> nowStamps = stamps;
        float scale = 1.0f;
        c.change(now, nowStamps, scale, kept);
        EXPECT_EQ(Build(kept, now, scale, nowStamps), c.made);
        const Made fresh = Fresh(now);
        EXPECT_EQ(kept.floats(), fresh.floats);
        // Must hold before the loop, which indexes both lists by the same number.
        ASSERT_EQ(kept.pieces().size(), fresh.pieces.size());
        for (size_t p = 0; p < fresh.pieces.size(); ++p) {
            EXPECT_EQ(kept.pieces()[p].texture, fresh.pieces[p].texture);
            EXPECT_EQ(kept.pieces()[p].blend, fresh.pieces[p].blend);
            // Offsets have to move even for quads that were not made again. When quad 2 loses its
            // blended piece, eight floats go, and quad 3 starts at 40 instead of 48.
            EXPECT_EQ(kept.pieces()[p].first, fresh.pieces[p].first);
            EXPECT_EQ(kept.pieces()[p].floats, fresh.pieces[p].floats);
        }
        // Build also has to keep the new pass itself, even when it made no quad, as when the last
        // one is left out.
        EXPECT_TRUE(kept.Matches(now, scale, nowStamps));
    }
}

}  // namespace
}  // namespace tg
