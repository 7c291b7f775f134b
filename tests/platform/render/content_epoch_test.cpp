// The mesh and texture content counter: whatever can change the vertices or pixels a renderer uploads
// moves it; the renderer clearing the flag after an upload does not.
#include "platform/render/content_epoch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

TEST(RenderContent, MovesForEveryChangeOfMeshesAndTexturesOnly) {
    auto mesh = std::make_shared<Mesh>(MakePrimitive(Primitive::Box));
    auto other = std::make_shared<Mesh>(MakePrimitive(Primitive::Sphere));
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 2;
    tex->pixels.assign(16, 0);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const Case cases[] = {
        {"a mesh made", [] { Mesh m; }, true},
        {"a mesh copied", [&] { Mesh copy = *mesh; }, true},
        {"a mesh assigned over another", [&] { *mesh = *other; }, true},
        {"a mesh marked changed", [&] { mesh->dirty = true; }, true},
        {"a texture made", [] { Texture t; }, true},
        {"a texture's pixel set", [&] { tex->SetPixel(1, 1, Color::white()); }, true},
        {"a texture marked changed", [&] { tex->dirty = true; }, true},
        {"the flags cleared after an upload", [&] { mesh->dirty = false, tex->dirty = false; }, false},
        {"the flags read", [&] { EXPECT_FALSE(mesh->dirty || tex->dirty); }, false},
    };
    for (const Case& c : cases) {
        const uint64_t before = RenderContentEpoch();
        c.change();
        EXPECT_EQ(RenderContentEpoch() != before, c.moves) << c.what;
    }
}

}  // namespace
}  // namespace tg
