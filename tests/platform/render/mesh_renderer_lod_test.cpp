#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace tg {
namespace {

Asset<Mesh> Made(Primitive kind, const char* name) {
    Asset<Mesh> a;
    a.ptr = std::make_shared<Mesh>(MakePrimitive(kind));
    a.ptr->name = name;
    return a;
}

// The levels of detail switch where the object looks as big as one at scale 1 does at the set distance: a
// boulder twice the size keeps its near mesh twice as far; the largest scale counts, mirrored or not, and a
// scaled parent scales its children.
TEST(MeshRendererDetail, SwitchesByTheApparentSizeOfTheObject) {
    struct Case {
        Vector3 parentScale, ownScale;
        float distance;
        MeshRenderer::Detail detail;
    };
    using D = MeshRenderer::Detail;
    const Vector3 one{1, 1, 1};
    const Case cases[] = {
        {one, one, 19.0f, D::Near},          {one, one, 21.0f, D::Low},
        {one, one, 101.0f, D::Impostor},     {one, {2, 2, 2}, 39.0f, D::Near},
        {one, {2, 2, 2}, 41.0f, D::Low},     {one, {2, 2, 2}, 199.0f, D::Low},
        {one, {2, 2, 2}, 201.0f, D::Impostor}, {one, {0.5f, 0.5f, 0.5f}, 11.0f, D::Low},
        {one, {0.5f, 0.5f, 0.5f}, 9.0f, D::Near}, {one, {1, 3, 1}, 59.0f, D::Near},
        {one, {-2, 1, 1}, 39.0f, D::Near},   {{2, 2, 2}, {1.5f, 1.5f, 1.5f}, 59.0f, D::Near},
        {{2, 2, 2}, {1.5f, 1.5f, 1.5f}, 61.0f, D::Low},
    };
    for (const Case& c : cases) {
        EngineOptions o;
        o.info.headless = true;
        Engine engine(std::move(o));
        GameObject* parent = engine.CreateGameObject("Parent");
        parent->transform()->SetLocalScale(c.parentScale);
        GameObject* go = engine.CreateGameObject("Rock", parent->transform());
        go->transform()->SetLocalScale(c.ownScale);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = Made(Primitive::Sphere, "near");
        mr->lodMesh = Made(Primitive::Box, "low");
        mr->lodDistance = 20.0f;
        mr->impostorMesh = Made(Primitive::Cone, "impostor");
        mr->impostorDistance = 100.0f;
        EXPECT_EQ(mr->DetailAt(c.distance), c.detail)
            << "scale " << c.ownScale.x << "," << c.ownScale.y << " under " << c.parentScale.x << " at " << c.distance;
        const char* drawn = c.detail == D::Near ? "near" : c.detail == D::Low ? "low" : "impostor";
        EXPECT_EQ(mr->drawnMesh(c.distance)->name, drawn);
    }
}

// Without a far mesh the near one is drawn at every distance and scale.
TEST(MeshRendererDetail, NoFarMeshesMeansTheNearOneEverywhere) {
    EngineOptions o;
    o.info.headless = true;
    Engine engine(std::move(o));
    GameObject* go = engine.CreateGameObject("Bush");
    go->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = Made(Primitive::Sphere, "near");
    mr->lodDistance = 5.0f;  // a distance without a mesh changes nothing
    for (float d : {0.0f, 10.0f, 1000.0f}) EXPECT_EQ(mr->drawnMesh(d)->name, "near") << d;
}

}  // namespace
}  // namespace tg
