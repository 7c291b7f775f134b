/*
 * Exercises mesh building and bounding boxes: ready-made shapes looked up by name, models composed
 * from JSON parts, and bounds that grow as geometry is appended. Shapes and composed models are
 * judged from their finished vertices and indices, and both pass through the same winding check.
 * The bounds tests compare the running result with a full recomputation and with hand-picked
 * points. Each test builds its own meshes, so none relies on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh.h"
#include "platform/render/mesh_recipe.h"

namespace tg {
namespace {

// Counter-clockwise on screen seen from outside means, in left-handed space, that the plain cross
// product of the edges points into the mesh: against the vertex normals.
int InsideOutTriangles(const Mesh& m) {
    // Counts triangles wound the wrong way. Edges (1,0,0) and (0,1,0) cross to (0,0,1): three
    // normals of (0,0,-1) give a dot product of -3, which is right, while normals of (0,0,1) give
    // 3 and are counted.
    int bad = 0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap to a huge number
    // on an empty mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area, so a sliver's direction is
        // mostly rounding noise and its sign means nothing.
        if (n.sqrMagnitude() < 1e-12f) continue;  // degenerate at a pole
        if (Vector3::Dot(n, a.normal + b.normal + c.normal) > 0) ++bad;
    }
    return bad;
}

struct PrimitiveCase {
    const char* name;
    Vector3 min, max;
};

TEST(Mesh, PrimitivesHaveTheUsualSizesAndFaceOutwards) {
    const PrimitiveCase cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"cone", {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Primitive kind;
        ASSERT_TRUE(PrimitiveFromName(c.name, kind));
        // A 16-sided circle of radius 0.5 reaches at least 0.5 * cos(11.25 degrees) = 0.490 along
        // an axis, however it is turned, which fits the 0.02 allowed on x and z.
        Mesh m = MakePrimitive(kind, 16);
        // With no indices the checks below would pass without testing anything.
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        // Fatal on purpose: InsideOutTriangles uses these indices unchecked, so a bad one has to
        // end the test before that call.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        // Curved outlines sit on their circle only at the segment corners, so allow a little.
        EXPECT_NEAR(m.boundsMin.x, c.min.x, 0.02f);
        // Height gets a tolerance 200 times tighter than x and z, since tops and bottoms do not
        // depend on how finely the circle is cut.
        EXPECT_NEAR(m.boundsMin.y, c.min.y, 1e-4f);
        EXPECT_NEAR(m.boundsMax.y, c.max.y, 1e-4f);
        EXPECT_NEAR(m.boundsMax.z, c.max.z, 0.02f);
        EXPECT_EQ(InsideOutTriangles(m), 0);
        for (auto& v : m.vertices) EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
    }
    Primitive p;
    // p is never initialised here, so only the returned flag may be looked at.
    EXPECT_FALSE(PrimitiveFromName("teapot", p));
}

TEST(Mesh, ComposedModelMergesPlacedTintedParts) {
    std::string error;
    auto m = MakeMeshFromJson(nlohmann::json::parse(R"({"parts": [
        {"primitive": "box", "position": [0, 0.5, 0], "scale": [2, 1, 2], "color": [1, 0, 0]},
        {"primitive": "cone", "position": [0, 1, 0], "scale": [-1, 1, 1], "color": "#00ff00"}]})"),
                              error);
    ASSERT_TRUE(m) << error;
    EXPECT_NEAR(m->boundsMin.y, 0.0f, 1e-4f);
    // The box spans y 0 to 1 and the cone, one unit tall, stands on it from 1 to 2. The width
    // comes from the box alone: 0.5 * 2 = 1, against 0.5 for the cone.
    EXPECT_NEAR(m->boundsMax.y, 2.0f, 1e-4f);
    EXPECT_NEAR(m->boundsMax.x, 1.0f, 1e-4f);
    // Parts are merged in the order listed, so the box's vertex count is also the index of the
    // cone's first vertex.
    const size_t boxVerts = MakePrimitive(Primitive::Box).vertices.size();
    EXPECT_EQ(m->vertices.front().color, Color(1, 0, 0, 1));
    EXPECT_EQ(m->vertices[boxVerts].color, Color(0, 1, 0, 1));
    // The mirrored cone must not turn inside out.
    EXPECT_EQ(InsideOutTriangles(*m), 0);
}

TEST(Mesh, BadDescriptionsSayWhatIsWrong) {
    struct Case {
        const char* json;
        // A fragment the error must contain, not the whole message, so the wording round it can
        // change freely. Parts are counted from zero: the second part is "part 1".
        const char* words;
    };
    const Case cases[] = {
        {R"([1, 2])", "an object"},
        {R"({"primitive": "teapot"})", "primitive"},
        {R"({"parts": []})", "non-empty"},
        {R"({"parts": [{"primitive": "box"}, {"primitive": "box", "position": [1, 2]}]})", "part 1 \"position\""},
        {R"({"parts": [{"primitive": "box", "color": "green"}]})", "part 0"},
        {R"({"primitive": "sphere", "segments": 2})", "segments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(MakeMeshFromJson(nlohmann::json::parse(c.json), error));
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

// Bounds after merging must be the bounds of every vertex, however the mesh was filled before: appended
// parts, vertices pushed by hand, vertices cleared and the mesh filled again.
TEST(Mesh, AppendKeepsTheBoundsOfEveryVertex) {
    const Mesh box = MakePrimitive(Primitive::Box);
    auto place = [](float x, float y) { return Matrix4::TRS({x, y, 0}, Quaternion{}, Vector3::one()); };
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*fill)(Mesh&);
        Vector3 min, max;
    };
    const Case cases[] = {
        {"many parts in a row", [](Mesh&) {}, {-0.5f, -2.0f, -0.5f}, {99.5f, 0.5f, 0.5f}},
        {"a vertex pushed by hand first",
         [](Mesh& m) { m.vertices.push_back({{-7, 3, 0}, Vector3::up(), Color::white(), {}}); },
         {-7.0f, -2.0f, -0.5f}, {99.5f, 3.0f, 0.5f}},
        {"bounds made, then the vertices cleared",
         [](Mesh& m) {
             // These far-off bounds describe a vertex that is gone by the time the boxes arrive;
             // if they survived, the maximum would stay at 500 instead of 99.5.
             m.vertices.push_back({{500, 500, 500}, Vector3::up(), Color::white(), {}});
             m.RecalculateBounds();
             m.vertices.clear();
         },
         {-0.5f, -2.0f, -0.5f}, {99.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m;
        c.fill(m);
        // Boxes centred at x = 0 to 99 span -0.5 to 99.5.
        for (int i = 0; i < 100; ++i) {
            m.Append(box, place(static_cast<float>(i), 0.0f));
            // Goes in after the 51st box without any bounds update, so one of the 49 later appends
            // has to notice it; it alone brings the minimum y down to -2.
            if (i == 50) m.vertices.push_back({{50, -2, 0}, Vector3::up(), Color::white(), {}});  // by hand mid-way
        }
        EXPECT_NEAR(m.boundsMin.x, c.min.x, 1e-4f);
        EXPECT_NEAR(m.boundsMin.y, c.min.y, 1e-4f);
        EXPECT_NEAR(m.boundsMax.x, c.max.x, 1e-4f);
        EXPECT_NEAR(m.boundsMax.y, c.max.y, 1e-4f);
        EXPECT_NEAR(m.boundsMax.z, c.max.z, 1e-4f);
        // Compared exactly, not nearly: growing the bounds step by step must end on the same
        // floats as one pass over all vertices. This also covers the minimum z, which the checks
        // above leave out.
        Mesh whole = m;
        whole.RecalculateBounds();
        EXPECT_EQ(m.boundsMin, whole.boundsMin);
        EXPECT_EQ(m.boundsMax, whole.boundsMax);
    }
}

// Bounds grow to hold each point; a NaN coordinate is passed over (as fmin and fmax do), on either side.
TEST(Mesh, GrowBoundsHoldsEveryPointAndPassesOverNaN) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        Vector3 lo, hi, p;
        Vector3 wantLo, wantHi;
    };
    const Case cases[] = {
        {"inside", {0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2}},
        {"below and above", {0, 0, 0}, {2, 2, 2}, {-1, 3, 1}, {-1, 0, 0}, {2, 3, 2}},
        {"a NaN point", {0, 0, 0}, {2, 2, 2}, {nan, 5, -4}, {0, 0, -4}, {2, 5, 2}},
        {"NaN bounds", {nan, 0, 0}, {nan, 2, 2}, {7, 1, 1}, {7, 0, 0}, {7, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GrowBounds changes both corners in place, so it works on copies of the constant case.
        // For the point (NaN, 5, -4), x keeps 0 to 2, the upper y rises to 5 and the lower z drops
        // to -4.
        Vector3 lo = c.lo, hi = c.hi;
        GrowBounds(lo, hi, c.p);
        EXPECT_EQ(lo, c.wantLo);
        EXPECT_EQ(hi, c.wantHi);
    }
}

}  // namespace
}  // namespace tg
