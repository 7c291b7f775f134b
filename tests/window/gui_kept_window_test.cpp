// The GUI's kept geometry in a real GL context (Xvfb in CI): a pass like the last one from its list draws
// what that one drew, and any change to the list or to a picture's pixels shows in the very pass it is made,
// with two or three lists drawn in turn.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "gl_window_test.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gui_draw_list.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

struct GuiKeptWindowTest : testing::GlWindowTest {
    std::unique_ptr<GlRenderer> renderer;
    void SetUp() override {
        GlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderer = std::make_unique<GlRenderer>();
        renderer->BeginTarget(kWidth, kHeight, true);
    }
    void TearDown() override {
        renderer.reset();
        GlWindowTest::TearDown();
    }
    // The pixel at (x, y) from the top left after the lists are drawn in order over black.
    Color Draw(std::initializer_list<const GuiDrawList*> lists, int x, int y) {
        renderer->ClearTarget();
        for (const GuiDrawList* l : lists) renderer->DrawGui(*l, 1.0f);
        const Image img = renderer->ReadTarget();
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
};

GuiQuad Quad(float x0, float x1, Color c, const Texture* picture = nullptr) {
    GuiQuad q;
    q.texture = picture;
    q.corners[0] = {x0, 0}, q.corners[1] = {x1, 0}, q.corners[2] = {x1, 48}, q.corners[3] = {x0, 48};
    q.uv[0] = {0, 0}, q.uv[1] = {1, 0}, q.uv[2] = {1, 1}, q.uv[3] = {0, 1};
    q.color = c;
    return q;
}

void ExpectColour(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << what;
    EXPECT_NEAR(got.g, want.g, 0.02f) << what;
    EXPECT_NEAR(got.b, want.b, 0.02f) << what;
}

void Fill(Texture& t, Color c) {
    t.width = t.height = 2;
    t.repeat = false;
    t.smooth = true;
    t.pixels.clear();
    for (int i = 0; i < 4; ++i)
        for (float v : {c.r, c.g, c.b, 1.0f}) t.pixels.push_back(static_cast<uint8_t>(v * 255));
    t.dirty = true;
}

TEST_F(GuiKeptWindowTest, EveryChangeShowsInThePassItIsMadeIn) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1}, black{0, 0, 0, 1};
    GuiDrawList list;
    list.quads.push_back(Quad(0, 32, red));
    ExpectColour(Draw({&list}, 16, 24), red, "first pass");
    ExpectColour(Draw({&list}, 16, 24), red, "the same pass again");
    list.quads[0].color = green;
    ExpectColour(Draw({&list}, 16, 24), green, "another colour");
    list.quads[0] = Quad(32, 64, green);
    ExpectColour(Draw({&list}, 16, 24), black, "moved away");
    ExpectColour(Draw({&list}, 48, 24), green, "moved there");

    // A picture of one colour drawn big goes as plain bands of the colour its pixels had (gui_bands.h).
    Texture picture;
    Fill(picture, blue);
    list.quads.insert(list.quads.begin(), Quad(0, 64, Color::white(), &picture));
    ExpectColour(Draw({&list}, 16, 24), blue, "a picture");
    Fill(picture, yellow);
    ExpectColour(Draw({&list}, 16, 24), yellow, "the picture's pixels changed, the list did not");
    ExpectColour(Draw({&list}, 48, 24), green, "the plain quad over it");

    // Three lists in turn through two kept slots: each pass draws its own list.
    GuiDrawList a, b, c;
    a.quads.push_back(Quad(0, 16, red));
    b.quads.push_back(Quad(16, 32, blue));
    c.quads.push_back(Quad(32, 48, yellow));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ExpectColour(Draw({&a, &b, &c}, 8, 24), red, "a");
        ExpectColour(Draw({&a, &b, &c}, 24, 24), blue, "b");
        ExpectColour(Draw({&a, &b, &c}, 40, 24), yellow, "c");
        ExpectColour(Draw({&c, &a}, 24, 24), black, "b not drawn");
    }
    a.quads[0].color = green;
    ExpectColour(Draw({&b, &a}, 8, 24), green, "a changed between other lists");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tg
