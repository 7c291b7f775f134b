#pragma once
// The OpenGL 3.3 core drawing behind RenderSystem. Render-module internal; needs a current GL context for
// its whole life (the window runner owns the context).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/depth_layers.h"
#include "platform/render/render_system.h"

namespace tg {

class Camera;
class Engine;
struct GuiDrawList;
struct Mesh;
struct Texture;

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;  // origin bottom-left
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws once with each program in each state the passes draw it in (scissored away: no pixel
    // changes), so the driver's code for them is made now (the window runner does it while the first
    // scene loads), stopping early once `enough` returns true. Leaves the GL state as the constructor did,
    // the viewport and scissor box as it found them.
    void WarmUp(const std::function<bool()>& enough = {});

    // Where the next draws go: the window (offscreen = false) or an offscreen target of that size.
    void BeginTarget(int width, int height, bool offscreen);
    Image ReadTarget() const;  // the offscreen target's pixels, row 0 at the top
    void EndTarget();
    void ClearTarget();
    // Draws go to a picture of `width` x `height` until PresentScaledScene stretches it over the target
    // that was current (smoothly; pixel for pixel at the target's size) and makes that target current
    // again, its depth left as it was. A picture of the size of the last one keeps its pixels until drawn
    // over: the two calls without a draw between show it again.
    void BeginScaledScene(int width, int height);
    void PresentScaledScene();

    void SetDepthLayer(DepthLayer layer);  // for the cameras drawn next (DrawCamera)
    // One camera into its viewport; `scale` multiplies the camera's pixel rectangle (screenshots); `parts`
    // (CameraPart bits) says which of its draw's parts to draw now.
    void DrawCamera(Engine& engine, Camera& camera, float scale, unsigned parts = kCameraAll);
    // A camera drawn by hand that paints its whole viewport: when `refresh` (or its picture is missing or
    // of another size) it is drawn into a picture kept for it, and that picture is copied into its viewport
    // of the current target. False (nothing drawn) when the camera does not paint all of its viewport.
    bool DrawCameraKept(Engine& engine, Camera& camera, bool refresh);
    void ForgetKept(const Camera* camera);  // frees the picture of a camera that is gone
    // True when DrawCameraKept without a refresh would copy the same picture to the same place as its last
    // copy did (or draw nothing): a frame may then leave it out.
    bool KeptCameraHolds(const Camera& camera) const;
    // The camera's `overlay` over its viewport (times `scale`) in the current target, after DrawCamera.
    void DrawOverlay(const Camera& camera, float scale);

    // The GUI quads over the whole target, positions multiplied by `scale`.
    void DrawGui(const GuiDrawList& list, float scale);
    // True when DrawGui(list, scale) would draw exactly the last pass drawn from `list`: the same quads at
    // the same scale, their pictures at the same uploads. Not for an empty list (DrawGui draws nothing).
    bool GuiMatchesLast(const GuiDrawList& list, float scale);
    void EndFrame();  // the window's frame is drawn (counts frames for the pass timer)

    int drawCalls = 0;

private:
    void DrawCameraIn(Engine& engine, Camera& camera, PixelBox box, unsigned parts = kCameraAll);
    void DrawOverlayIn(const Texture& picture, PixelBox box);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True while a GL renderer (and so a context) exists; GPU copies are freed only then.
bool GlContextAlive();

}  // namespace tg
