// Posing by the plan gives bit for bit the floats of posing every vertex on its own (linear blend skinning
// as the posing loop did it), the bounds of the posed vertices, and fewer sums for a flat-shaded model.
#include "platform/render/skin_plan.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tg {
namespace {

// A flat-shaded sphere (three corners of their own per triangle, a face normal each) skinned to four
// joints by height: the top follows joint 1, the bottom joint 0, a band round the middle blends two or
// three; `splitCorner` gives one corner of each triangle a weight of its own.
Mesh SkinnedBall(bool splitCorner) {
    const Mesh ball = MakePrimitive(Primitive::Sphere, 10);
    Mesh m;
    auto skin = std::make_shared<MeshSkin>();
    skin->inverseBind.resize(4);
    for (size_t t = 0; t + 2 < ball.indices.size(); t += 3) {
        const Vector3 a = ball.vertices[ball.indices[t]].position, b = ball.vertices[ball.indices[t + 1]].position,
                      c = ball.vertices[ball.indices[t + 2]].position;
        const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        for (int k = 0; k < 3; ++k) {
            const Vector3 p = ball.vertices[ball.indices[t + k]].position;
            m.vertices.push_back({p, n, Color::white(), {}});
            m.indices.push_back(static_cast<uint32_t>(m.indices.size()));
            std::array<float, 4> w{1, 0, 0, 0};
            std::array<uint8_t, 4> j{0, 0, 0, 0};
            if (p.y > 0.2f) j = {1, 0, 0, 0};
            else if (p.y > 0.0f) j = {1, 2, 3, 0}, w = {0.5f, 0.3f, 0.2f, 0};
            else if (p.y > -0.2f) j = {0, 2, 0, 0}, w = {0.75f, 0.25f, 0, 0};
            if (splitCorner && k == 2) j = {3, 1, 0, 0}, w = {0.6f, 0.4f, 0, 0};
            skin->joints.push_back(j);
            skin->weights.push_back(w);
        }
    }
    m.skin = skin;
    m.RecalculateBounds();
    return m;
}

std::vector<Matrix4> SomeJoints() {
    return {Matrix4::TRS({0.1f, -0.3f, 0.7f}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
            Matrix4::TRS({-2, 5, 0.25f}, Quaternion::Euler(-35, 80, 5), {1.5f, 0.5f, 2}),
            Matrix4::TRS({3, 0, -1}, Quaternion::Euler(90, 0, 45), {0.3f, 0.3f, 0.3f}),
            Matrix4::TRS({0, 0, 0}, Quaternion::Euler(0, 180, 0), {-1, 1, 1})};
}

// The posing loop as it was, vertex by vertex.
std::vector<MeshVertex> PosedOneByOne(const Mesh& mesh, const std::vector<Matrix4>& joints) {
    std::vector<MeshVertex> out = mesh.vertices;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto& w = mesh.skin->weights[i];
        const auto& jn = mesh.skin->joints[i];
        Matrix4 m = joints[jn[0]];
        if (w[0] < 1.0f) {
            for (float& x : m.m) x *= w[0];
            for (int k = 1; k < 4; ++k)
                if (w[k] > 0.0f)
                    for (int e = 0; e < 16; ++e) m.m[e] += joints[jn[k]].m[e] * w[k];
        }
        out[i].position = m.MultiplyPoint3x4(mesh.vertices[i].position);
        out[i].normal = m.MultiplyVector(mesh.vertices[i].normal).normalized();
    }
    return out;
}

TEST(SkinPlan, PosesBitForBitAsVertexByVertexWithFewerSums) {
    for (bool split : {false, true}) {
        SCOPED_TRACE(split ? "a corner of each triangle weighted apart" : "weights by height");
        const Mesh mesh = SkinnedBall(split);
        const SkinPlan plan(mesh);
        ASSERT_EQ(plan.vertices(), mesh.vertices.size());
        EXPECT_LT(plan.distinctPositions() * 2, mesh.vertices.size()) << "corners shared by the triangles round them";
        EXPECT_LE(plan.distinctNormals() * (split ? 3 : 2), mesh.vertices.size() * 2) << "a face's normal in its corners";
        SkinPlan::Scratch scratch;
        std::vector<MeshVertex> posed = mesh.vertices;
        Vector3 lo, hi;
        for (int pose = 0; pose < 2; ++pose) {  // the kept scratch serves the second pose as well
            std::vector<Matrix4> joints = SomeJoints();
            if (pose == 1) joints[2] = Matrix4::TRS({1, 1, 1}, Quaternion::Euler(5, 5, 5), {2, 2, 2});
            plan.Pose(joints, scratch, posed, lo, hi);
            const std::vector<MeshVertex> want = PosedOneByOne(mesh, joints);
            for (size_t i = 0; i < want.size(); ++i) {
                ASSERT_EQ(std::memcmp(&posed[i].position, &want[i].position, sizeof(Vector3)), 0) << "vertex " << i;
                ASSERT_EQ(std::memcmp(&posed[i].normal, &want[i].normal, sizeof(Vector3)), 0) << "vertex " << i;
            }
            Mesh whole;
            whole.vertices = want;
            whole.RecalculateBounds();
            EXPECT_EQ(std::memcmp(&lo, &whole.boundsMin, sizeof lo), 0);
            EXPECT_EQ(std::memcmp(&hi, &whole.boundsMax, sizeof hi), 0);
        }
    }
}

// One plan per skin and vertices: asked again it is the same; other vertices under the same skin get
// their own.
TEST(SkinPlan, KeptPerSkinAndVertices) {
    const Mesh mesh = SkinnedBall(false);
    Mesh moved = mesh;
    moved.vertices[7].position.x += 0.5f;
    const auto a = SkinPlan::For(mesh);
    EXPECT_EQ(SkinPlan::For(mesh), a);
    EXPECT_EQ(SkinPlan::For(Mesh(mesh)), a) << "a copy: the same skin and vertices";
    const auto b = SkinPlan::For(moved);
    EXPECT_NE(b, a);
    EXPECT_EQ(SkinPlan::For(moved), b);
    EXPECT_EQ(b->distinctPositions(), a->distinctPositions() + 1);
}

}  // namespace
}  // namespace tg
