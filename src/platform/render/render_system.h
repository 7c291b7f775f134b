#pragma once
// The render system (order 500): draws every enabled camera in depth order in frame phase 10, then, after
// the GUI system has finished its pass, the GUI draw list over the whole drawable, then any screenshot
// captures asked for this frame. While game time stands and nothing the cameras draw from changes, their
// picture of the first such frame is shown again instead of drawn (still_scene.h), and a frame that would
// draw just what the window shows is left out, neither drawn nor swapped (still_frame.h). In headless runs
// it makes nothing GL and draws nothing; the components' data and the cameras' maths still work. Platform
// code only (game code uses the components and platform/app/screen.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/render/refresh_cadence.h"
#include "platform/render/render_scale.h"
#include "platform/render/still_frame.h"
#include "platform/render/still_scene.h"

namespace tg {

class Camera;
class Engine;
class GlRenderer;
struct GuiDrawList;

// RGBA8 pixels, row 0 at the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// A map seen from above changes little from one frame to the next (a pixel is most of a metre); drawing
// its whole view every frame costs a software renderer more than the rest of the GUI.
inline constexpr float kHandCameraRefreshesPerSecond = 10.0f;

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // Takes the GL renderer `made` (or makes one: its shader programs) once a context is current on this
    // thread; nothing in headless runs. The window runner calls it after the first scene has loaded: a
    // load needs no GL, so the window, its context and the renderer are made beside it. Until then
    // nothing is drawn.
    void StartGpu(std::unique_ptr<GlRenderer> made = nullptr);
    bool hasGpu() const { return gl_ != nullptr; }

    void Render(Engine&) override;
    void GuiEnd(Engine&) override;

    // Draws one camera now (Camera::Render). Remembered for this frame so a capture redraws it too. A camera
    // that paints its whole viewport is drawn anew kHandCameraRefreshesPerSecond times a second (every frame
    // below that frame rate) and its kept picture shown in between.
    void RenderCamera(Camera& camera);

    // Asks for a picture of this frame at `superSize` times the drawable size, delivered at the end of the
    // frame's GUI drawing. False (and `done` never called) in headless runs.
    bool RequestCapture(int superSize, std::function<void(const Image&)> done);

    // The window's swap. Given one, a drawn frame is shown just before the next frame's first drawing, not
    // at once: a software renderer's threads then finish the picture while the game updates the next
    // frame, instead of sitting idle through the update.
    void SetPresenter(std::function<void()> present) { present_ = std::move(present); }
    // Shows the frame drawn and not yet shown, if any (the first frame of a run, the last one).
    void PresentPending();
    // The window's pixels may be lost (exposed, shown again, resized): the next frame is drawn and swapped
    // whole even when it would be the frame on screen.
    void ForceRedraw() { shown_ = false; }

    // Draw calls of the last frame (meshes, sky, GUI batches), for benchmarks and tuning.
    int drawCalls() const;

    // The command line's render scale (above 0) wins over the stored "RenderScale" (render_scale.h); the
    // stored one is read again every frame, so a settings change shows at once.
    void SetRenderScaleOverride(float scale) { scaleOverride_ = scale; }
    // The scale and the size of the 3D picture of the last frame drawn (the drawable's size at scale 1).
    float renderScale() const { return scale_; }
    int sceneWidth() const { return sceneW_; }
    int sceneHeight() const { return sceneH_; }
    // Whether a still scene's picture is kept (on unless TALLGRASS_KEEP_SCENE=0), and whether the last
    // frame showed it instead of drawing the cameras.
    void SetKeepStillScenes(bool keep) { keepStill_ = keep; }
    bool keptScene() const { return keptScene_; }
    // Whether a frame that would draw what the window shows is left out (on unless TALLGRASS_KEEP_SCENE is
    // 0 or "picture"), whether the last frame was, and how many were so far.
    void SetSkipStillFrames(bool skip) { skipStill_ = skip; }
    bool skippedFrame() const { return skipped_; }
    long long skippedFrames() const { return skippedCount_; }

private:
    struct Capture {
        int superSize;
        std::function<void(const Image&)> done;
    };
    struct HandCamera {
        Ref<Camera> camera;
        const Camera* key;
        RefreshCadence cadence;
        int lastFrame;
        // Refreshed last under the still picture of stillPictures_ (0: not under one), with these settings.
        uint64_t underStill = 0, settings = 0;
    };
    // The frame as far as it is known: the drawing of a frame that may be left out waits until the GUI pass
    // is known (GuiEnd); cameras drawn by hand before then that hold their picture wait with it.
    StillFrame FrameNow(const Engine& engine) const;
    bool HoldHandCamera(Camera& camera, bool refresh);
    void DrawHeld(const char* why);
    bool SameGui(const GuiDrawList* list);
    bool skipStill_ = true, shown_ = false, held_ = false, skipped_ = false, handFresh_ = false, leavingOut_ = false;
    bool drawing_ = false;  // from the frame's Render to its GuiEnd
    long long skippedCount_ = 0;
    uint64_t stillPictures_ = 0;  // still pictures drawn so far (and frames drawn in play)
    int shownW_ = 0, shownH_ = 0;
    bool shownGui_ = false;  // the frame on screen has GUI quads
    std::vector<Ref<Camera>> heldCameras_;
    bool DrawFrame(Engine& engine, int superSize);
    std::function<void()> present_;
    bool framePending_ = false;
    // Every enabled camera into the current target of W x H pixels, `superSize` times the drawable;
    // through the scene's own picture at a render scale below 1 or when `picture`.
    void DrawCameras(Engine& engine, int W, int H, float superSize, bool picture = false);
    void DrawStill(Engine& engine, int W, int H);
    void ShowKept(int W, int H);
    PixelSize PictureSize(int W, int H) const;  // of the scene's picture for a W x H target
    StillScene still_;
    SceneInputs keptInputs_;
    bool keepStill_ = true, logStill_ = false, keptScene_ = false;

    Engine& engine_;
    std::unique_ptr<GlRenderer> gl_;
    std::vector<Capture> captures_;
    std::vector<Ref<Camera>> onDemand_;  // cameras drawn by hand this frame
    std::vector<HandCamera> handCameras_;  // every camera drawn by hand so far, and when it was refreshed
    float scaleOverride_ = 0.0f, scale_ = 1.0f;
    int sceneW_ = 0, sceneH_ = 0;
};

}  // namespace tg
