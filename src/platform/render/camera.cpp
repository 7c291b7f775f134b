/*
 * Turns a camera's transform, lens and viewport fractions into matrices, and maps points between
 * screen, viewport and world. Sizes start from pixelRect, which reads the current screen size on
 * each call, so aspect and projection follow a resized screen with nothing cached. Screen
 * conversions go through viewport coordinates in both directions. Cameras are found through the
 * Instances list that the constructor and destructor maintain.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/instances.h"
#include "platform/render/render_system.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(Camera, "Camera");

Camera::Camera() { Instances<Camera>::Add(this); }
Camera::~Camera() { Instances<Camera>::Remove(this); }

void Camera::fields(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("depth", depth);
    // The names stand in the order of CameraClearFlags' values, 0 to 3; keep the two in step.
    f.Enum("clearFlags", clearFlags, {"Skybox", "SolidColor", "Depth", "Nothing"});
    f("backgroundColor", backgroundColor);
    f("cullingMask", cullingMask);
    f("rect", rect);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
}

void Camera::Render() {
    if (auto* rs = engine().system<RenderSystem>()) rs->RenderCamera(*this);
}

Rect Camera::pixelRect() const {
    const float W = static_cast<float>(engine().info().screenWidth), H = static_cast<float>(engine().info().screenHeight);
    // Like most engines, a viewport reaching past the screen is cut to it.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edge is clamped on its own, so an overhanging viewport is cut, not shifted: x =
    // -0.25 with width 0.5 leaves 0 to 0.25, 200 pixels of an 800-pixel screen.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * W, y0 * H, std::max(0.0f, x1 - x0) * W, std::max(0.0f, y1 - y0) * H};
}

void Camera::SetPixelRect(Rect p) {
    // At least 1, so a screen without a size cannot divide by zero. The fractions are stored
    // unclamped; pixelRect cuts them when read.
    const float W = static_cast<float>(std::max(1, engine().info().screenWidth));
    const float H = static_cast<float>(std::max(1, engine().info().screenHeight));
    rect = {p.x / W, p.y / H, p.width / W, p.height / H};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Unit scale, so a scaled camera object does not stretch the view.
    return Matrix4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::ViewportFromScreen(Vector3 s) const {
    Rect r = pixelRect();
    // An empty viewport gives 0 instead of dividing by zero; z, the depth in metres, passes
    // through.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        // Half the view's height at one metre: at 60 degrees t is 0.577, so the top edge (y = 1)
        // at z = 10 lies 5.77 m above the axis.
        float t = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        local = {nx * v.z * t * aspect(), ny * v.z * t, v.z};
    }
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 local = Quaternion::Inverse(transform()->rotation()) * (w - transform()->position());
    if (orthographic) {
        float hw = orthographicSize * aspect(), hh = orthographicSize;
        // Parallel projection: depth does not shrink x and y.
        return {(local.x / hw + 1.0f) * 0.5f, (local.y / hh + 1.0f) * 0.5f, local.z};
    }
    float t = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point on the camera plane has no projection; keep it finite.
    float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    // Returns the true depth, not the adjusted z, so callers can still tell a point behind the
    // camera by its sign.
    return {(local.x / (z * t * aspect()) + 1.0f) * 0.5f, (local.y / (z * t) + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ViewportFromScreen(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 v = WorldToViewportPoint(w);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // The caller's z is ignored: the ray starts on the near plane. In perspective it points away
    // from the eye, in orthographic views along forward.
    Vector3 a = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(a, transform()->forward());
    return Ray(a, a - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ViewportFromScreen(s)); }

Camera* Camera::main(const Engine& engine) {
    Camera* found = nullptr;
    Instances<Camera>::ForEachLive(engine, [&](Camera* c) {
        // The walk goes on after a match, so the test on found keeps the first one.
        if (!found && c->CompareTag("MainCamera")) found = c;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras(const Engine& engine) {
    std::vector<Camera*> out;
    Instances<Camera>::ForEachLive(engine, [&](Camera* c) { out.push_back(c); });
    // Stable, so cameras of equal depth keep the order in which they were visited.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::ApparentDistance(float metres) const {
    if (orthographic || fieldOfView <= 0.0f) return metres;
    // Ratio of half-view tangents: through a 15-degree scope, 100 m counts as about 22.8 m.
    return metres * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) / std::tan(30.0f * Mathf::Deg2Rad);
}

float Camera::PixelRadius(float radius, float metres, float viewportPixels) const {
    if (orthographic) return radius * viewportPixels / (2.0f * std::max(orthographicSize, 1e-4f));
    if (metres <= radius) return viewportPixels;  // around the eye: as big as it gets
    // The clamp keeps the tangent positive and finite. At 60 degrees, a 1 m ball 10 m away in a
    // 1080-pixel viewport gets about 94 pixels.
    const float halfHeight = metres * std::tan(std::clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    return radius * viewportPixels / (2.0f * halfHeight);
}

}  // namespace tg
