/*
 * Checks the camera's mapping between world, screen and viewport, and which cameras an engine
 * reports as main or lists for drawing. The fixture owns one engine with a 1280 by 720 screen, and
 * its tests add cameras as components of named objects and compare projected points with values
 * worked out by hand. Screen points count pixels from the bottom left and carry the depth in front
 * of the camera as z. The last tests change tags, enabled flags, active states and depths, then
 * ask the static lookups again.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace tg {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The screen size is set before a test makes its first camera; the expected pixel values, such
    // as the centre at 640, 360, rest on it.
    CameraTest() {
        engine.info().screenWidth = 1280;
        engine.info().screenHeight = 720;
    }
    Camera* MakeCamera(const char* name, Vector3 pos = {}, Vector3 euler = {}) {
        GameObject* o = engine.CreateGameObject(name);
        o->transform()->SetPosition(pos);
        o->transform()->SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    Engine engine;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    // A camera away from the origin and turned about two axes makes the round trip depend on
    // position and rotation as well as on the lens.
    Camera* cam = MakeCamera("cam", {1, 2, 3}, {10, 30, 0});
    cam->fieldOfView = 50;
    const Vector3 screens[] = {{640, 360, 5}, {0, 0, 1}, {1279, 719, 40}, {100, 600, 0.5f}};
    for (Vector3 s : screens) {
        Vector3 w = cam->ScreenToWorldPoint(s);
        Vector3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        EXPECT_NEAR(back.z, s.z, 1e-3f);
    }
    // The screen centre at depth d is d metres along the view, and the matching ray runs along it too.
    EXPECT_EQ(cam->ScreenToWorldPoint({640, 360, 7}), cam->transform()->position() + cam->transform()->forward() * 7);
    Ray r = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(Vector3::Dot(r.direction, cam->transform()->forward()), 1.0f, 1e-5f);
}

TEST_F(CameraTest, ProjectionMatchesTheFieldOfViewAndScreenIsBottomLeft) {
    Camera* cam = MakeCamera("cam");
    cam->fieldOfView = 90;  // the top edge at depth 1 is 1 metre up
    Vector3 top = cam->WorldToScreenPoint({0, 1, 1});
    EXPECT_NEAR(top.y, 720, 1e-2f);
    EXPECT_NEAR(top.x, 640, 1e-2f);
    // At 90 degrees the half height at depth 1 is 1 m, so the half width is 1280 / 720, about 1.78
    // m, and this point falls on the right edge.
    Vector3 right = cam->WorldToScreenPoint({1280.0f / 720.0f, 0, 1});
    EXPECT_NEAR(right.x, 1280, 1e-2f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -1}).z, 0.0f);  // behind
    // The GL matrices agree with the direct maths.
    Vector3 ndc = cam->viewProjection().MultiplyPoint({0, 1, 1});
    EXPECT_NEAR(ndc.y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnScreen) {
    Camera* cam = MakeCamera("minimap");
    // A 1080-wide screen gives a 216-pixel minimap 10 pixels from the top-left corner.
    engine.info().screenWidth = 1080;
    engine.info().screenHeight = 1920;
    // The rectangle is measured from the bottom, so a 10-pixel gap at the top puts its lower edge
    // at 1920 - 216 - 10 = 1694.
    cam->SetPixelRect({10, 1920 - 216 - 10, 216, 216});
    EXPECT_EQ(cam->pixelRect(), Rect(10, 1694, 216, 216));
    EXPECT_NEAR(cam->aspect(), 1.0f, 1e-5f);
    // A point straight ahead lands in the middle of the camera's own rectangle, not of the screen:
    // 10 + 216 / 2 = 118.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 10 + 108, 1e-2f);
    // Reaching past the screen is cut to it.
    cam->rect = {0.5f, -0.5f, 1.0f, 1.0f};
    // Across, 0.5 to 1.5 is cut to 0.5 to 1, which is 540 of 1080 pixels; upwards, -0.5 to 0.5 is
    // cut to 0 to 0.5, which is 960 of 1920.
    EXPECT_EQ(cam->pixelRect(), Rect(540, 0, 540, 960));
}

TEST_F(CameraTest, OrthographicCameraKeepsSizeWithDistance) {
    Camera* cam = MakeCamera("top", {0, 50, 0}, {90, 0, 0});
    cam->orthographic = true;
    // This is half the height of the view in metres, so a point 10 m from the axis sits exactly on
    // the picture's edge.
    cam->orthographicSize = 10;
    cam->SetPixelRect({0, 0, 720, 720});
    Vector3 a = cam->WorldToScreenPoint({0, 0, 10});
    Vector3 b = cam->WorldToScreenPoint({0, 40, 10});
    EXPECT_NEAR(a.y, 720, 1e-2f);  // looking down, +z is up the picture
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(cam->ScreenPointToRay({100, 100, 0}).direction.y, -1.0f, 1e-5f);
}

TEST_F(CameraTest, PixelRadiusMatchesWhatTheProjectionDraws) {
    // A ball's radius in pixels agrees with the distance between the projected centre and rim.
    Camera* cam = MakeCamera("cam");
    struct Case {
        float fov, radius, metres;
    };
    for (Case c : {Case{60, 1, 10}, Case{60, 0.2f, 300}, Case{25, 0.5f, 80}, Case{90, 2, 5}}) {
        cam->fieldOfView = c.fov;
        const float centre = cam->WorldToScreenPoint({0, 0, c.metres}).y;
        const float rim = cam->WorldToScreenPoint({0, c.radius, c.metres}).y;
        // For the last case the half height at 5 m is 5 m over 360 pixels, so a 2 m ball has a
        // radius of 144; the tolerance is 2 percent of the expected radius.
        EXPECT_NEAR(cam->PixelRadius(c.radius, c.metres, 720), rim - centre, 0.02f * (rim - centre)) << c.fov;
    }
    // At 0.5 m the eye is inside a ball of radius 1, and the answer is the full picture height.
    EXPECT_FLOAT_EQ(cam->PixelRadius(1, 0.5f, 720), 720);  // around the eye
    cam->orthographic = true;
    cam->orthographicSize = 45;
    // A size of 45 shows 90 m over 230 pixels, so 0.9 m gives 2.3 pixels, at 150 m and at 5 m
    // alike.
    EXPECT_FLOAT_EQ(cam->PixelRadius(0.9f, 150, 230), 0.9f * 230 / 90);
    EXPECT_FLOAT_EQ(cam->PixelRadius(0.9f, 5, 230), 0.9f * 230 / 90);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
    Camera* weapon = MakeCamera("weapon");
    weapon->depth = 1;
    Camera* a = MakeCamera("a");
    Camera* b = MakeCamera("b");
    a->gameObject()->SetTag("MainCamera");
    b->gameObject()->SetTag("MainCamera");
    b->depth = -1;
    // The lower depth of b does not make it the main camera; depth only orders the list checked at
    // the end.
    EXPECT_EQ(Camera::main(engine), a);
    a->enabled = false;
    EXPECT_EQ(Camera::main(engine), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
    a->enabled = true;
    b->gameObject()->SetActive(true);
    auto all = Camera::allCameras(engine);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], b);       // depth -1
    EXPECT_EQ(all[1], a);       // depth 0
    EXPECT_EQ(all[2], weapon);  // depth 1, drawn last
}

TEST_F(CameraTest, RemovedCamerasAreForgotten) {
    Camera* a = MakeCamera("a");
    a->gameObject()->SetTag("MainCamera");
    engine.Destroy(a->gameObject());
    // The lookups are asked only after a step has followed the Destroy call.
    engine.Step(1.0f / 60);
    EXPECT_EQ(Camera::main(engine), nullptr);
    EXPECT_TRUE(Camera::allCameras(engine).empty());
    Engine other;
    Camera* c = other.CreateGameObject("c")->AddComponent<Camera>();
    c->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(engine), nullptr);  // cameras of another engine do not count
    EXPECT_EQ(Camera::main(other), c);
}

}  // namespace
}  // namespace tg
