#pragma once
// Camera: what the renderer draws from. Enabled cameras draw every frame in order of `depth` (lower first;
// equal depths in creation order), each into its viewport `rect` (normalised, origin bottom-left), clearing
// as `clearFlags` says and drawing only objects whose layer is in `cullingMask`. A weapon camera has a
// higher depth, clears depth only and culls only the weapon's layer, so it draws over the world camera.
// The maths (matrices, screen/world conversions) works in headless runs too; screen sizes are the
// drawable's pixels (engine.info().screenWidth/screenHeight). Screen points have the origin bottom-left.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/ray.h"

namespace tg {

struct Texture;

enum class CameraClearFlags : int { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
    float depth = 0.0f;            // draw order among cameras
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // for SolidColor
    int cullingMask = -1;          // bit per layer; -1 draws every layer
    Rect rect{0, 0, 1, 1};         // viewport, fractions of the screen, origin bottom-left
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in metres, when orthographic
    // A picture laid over the whole view once it is drawn, blended as the GUI blends (a minimap's
    // vignette). Drawn by hand with a kept picture, it goes into that picture, so it is blended only when
    // the view is drawn anew, not every frame. Set from code.
    std::shared_ptr<Texture> overlay;

    void fields(Fields& f) override;

    // Draws this camera now, whether enabled or not (for a camera drawn by hand, such as a minimap drawn
    // in the GUI pass under that pass's widgets). Does nothing in headless runs. A camera that paints its
    // whole viewport is drawn anew only a few times a second and its kept picture shown in between
    // (render_system.h).
    void Render();

    // Viewport in pixels, origin bottom-left. SetPixelRect stores it as fractions of the current screen.
    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;  // left-handed view space, z forward
    Matrix4 projectionMatrix() const;     // into GL clip space
    Matrix4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Screen point (pixels, origin bottom-left; z = metres in front of the camera) to world, and back
    // (z of the result = metres in front of the camera; negative behind it).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;  // x, y in 0..1 of the viewport
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // Ray from the near plane through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // How far something `metres` away looks, as seen through a 60-degree view (a zoomed scope brings it
    // nearer): what levels of detail are chosen by. Orthographic cameras: the distance itself.
    float ApparentDistance(float metres) const;
    // The radius in pixels of a ball of `radius` metres whose centre is `metres` away, in a viewport
    // `viewportPixels` tall (the renderer leaves out what would cover less than a pixel).
    float PixelRadius(float radius, float metres, float viewportPixels) const;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main(const Engine& engine);
    // Enabled cameras on active objects, in draw order.
    static std::vector<Camera*> allCameras(const Engine& engine);

private:
    Vector3 ViewportFromScreen(Vector3 screen) const;
};

}  // namespace tg
