#include "platform/render/render_system.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/gui_draw_list.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_scale.h"

namespace tg {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    // TALLGRASS_KEEP_SCENE=0 draws every frame anew (to compare), =picture keeps a still scene's picture
    // but draws and swaps every frame; =log says why a still scene is redrawn and why a still frame is drawn.
    const char* keep = std::getenv("TALLGRASS_KEEP_SCENE");
    const std::string k = keep ? keep : "";
    keepStill_ = k != "0";
    skipStill_ = keepStill_ && k != "picture";
    logStill_ = k == "log";
}

void RenderSystem::StartGpu(std::unique_ptr<GlRenderer> made) {
    if (gl_ || engine_.info().headless) return;
    gl_ = made ? std::move(made) : std::make_unique<GlRenderer>();
}

RenderSystem::~RenderSystem() = default;

int RenderSystem::drawCalls() const { return gl_ ? gl_->drawCalls : 0; }

namespace {
// True when the first camera paints every pixel of the screen and clears its depth itself (the sky fills
// whatever its objects leave), so clearing the target first would only cost a sweep over it.
bool FirstCameraCoversAll(const std::vector<Camera*>& cameras) {
    if (cameras.empty()) return false;
    const Camera& c = *cameras.front();
    const bool paintsAll = c.clearFlags == CameraClearFlags::Skybox || c.clearFlags == CameraClearFlags::SolidColor;
    return paintsAll && c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.width >= 1 && c.rect.y + c.rect.height >= 1;
}

void DrawInLayers(GlRenderer& gl, Engine& engine, const std::vector<Camera*>& cameras, float scale) {
    std::vector<CameraClearFlags> clears;
    for (const Camera* cam : cameras) clears.push_back(cam->clearFlags);
    for (const CameraStep& step : CameraSteps(clears)) {
        gl.SetDepthLayer(step.layer);
        gl.DrawCamera(engine, *cameras[step.camera], scale, step.parts);
    }
    gl.SetDepthLayer(DepthLayer::Whole);
}
}  // namespace

void RenderSystem::DrawCameras(Engine& engine, int W, int H, float superSize, bool picture) {
    const std::vector<Camera*> cameras = Camera::allCameras(engine);
    if (scale_ >= 1.0f && !picture) {
        if (!FirstCameraCoversAll(cameras)) gl_->ClearTarget();
        DrawInLayers(*gl_, engine, cameras, superSize);
        sceneW_ = W;
        sceneH_ = H;
        return;
    }
    // The cameras draw into the scene's own picture (small at a render scale below 1), which is then
    // stretched over the target; the GUI (and the cameras drawn by hand inside it) go on top at full size.
    const PixelSize small = PictureSize(W, H);
    gl_->BeginScaledScene(small.width, small.height);
    if (!FirstCameraCoversAll(cameras)) gl_->ClearTarget();
    const float toSmall = superSize * static_cast<float>(small.width) / static_cast<float>(W);
    DrawInLayers(*gl_, engine, cameras, toSmall);
    gl_->PresentScaledScene();
    sceneW_ = small.width;
    sceneH_ = small.height;
}

PixelSize RenderSystem::PictureSize(int W, int H) const {
    return scale_ >= 1.0f ? PixelSize{W, H} : ScaledSize(W, H, scale_);
}

// The scene's picture as drawn last, over the current target (a picture of the same size keeps its pixels).
void RenderSystem::ShowKept(int W, int H) {
    const PixelSize size = PictureSize(W, H);
    gl_->BeginScaledScene(size.width, size.height);
    gl_->PresentScaledScene();
    sceneW_ = size.width;
    sceneH_ = size.height;
}

// While game time stands, the scene's picture is drawn once and shown again for as long as nothing it is
// drawn from changes (still_scene.h). A frame that would show it under the GUI of the frame on screen
// waits (held_) to learn whether it is to be drawn at all (GuiEnd).
void RenderSystem::DrawStill(Engine& engine, int W, int H) {
    const SceneInputs now = ReadSceneInputs(engine, scale_);
    if (still_.CanKeep(now)) {
        keptScene_ = true;
        const char* why = WhyDrawn(FrameNow(engine));
        if (!why) {
            held_ = true;
            return;
        }
        if (logStill_) Log(std::string("render: still frame drawn (") + why + ")");
        ShowKept(W, H);
        return;
    }
    if (logStill_) {
        const char* why = FirstDifference(keptInputs_, now);
        Log(std::string("render: still scene drawn anew (") + (still_.holds() ? why : "no picture kept") + ")");
    }
    DrawCameras(engine, W, H, 1.0f, true);
    const SceneInputs after = ReadSceneInputs(engine, scale_);
    if (logStill_ && !(after == now)) Log(std::string("render: changed in the drawing: ") + FirstDifference(now, after));
    still_.Drawn(now, after);
    keptInputs_ = now;
    ++stillPictures_;
}

StillFrame RenderSystem::FrameNow(const Engine& engine) const {
    StillFrame f;
    f.skipping = skipStill_;
    f.presenter = static_cast<bool>(present_);
    f.shown = shown_;
    f.timeStands = engine.time().deltaTime == 0.0f;
    f.sceneKept = keptScene_;
    f.sameSize = engine.info().screenWidth == shownW_ && engine.info().screenHeight == shownH_;
    f.capture = !captures_.empty();
    f.handCamera = handFresh_;
    return f;
}

// A held frame is to be drawn after all: the kept picture, then the cameras drawn by hand so far, as they
// would have been drawn.
void RenderSystem::DrawHeld(const char* why) {
    held_ = false;
    if (logStill_) Log(std::string("render: still frame drawn (") + why + ")");
    ShowKept(engine_.info().screenWidth, engine_.info().screenHeight);
    for (auto& ref : heldCameras_)
        if (Camera* cam = ref.get(); cam && !gl_->DrawCameraKept(engine_, *cam, false)) {
            gl_->DrawCamera(engine_, *cam, 1.0f);
            gl_->DrawOverlay(*cam, 1.0f);
        }
    heldCameras_.clear();
}

// Whether the GUI pass is the one of the frame on screen: both without quads, or the same quads.
bool RenderSystem::SameGui(const GuiDrawList* list) {
    const bool quads = list && !list->quads.empty();
    if (!quads) return !shownGui_;
    return shownGui_ && gl_->GuiMatchesLast(*list, 1.0f);
}

// A capture: the frame again at `superSize` times the drawable, at the render scale like the window's. At
// the drawable's own size a kept picture that still holds is shown as the window shows it. True when the
// cameras drew (into the scene's picture, at a render scale below 1).
bool RenderSystem::DrawFrame(Engine& engine, int superSize) {
    const float s = static_cast<float>(superSize);
    const int W = engine.info().screenWidth * superSize, H = engine.info().screenHeight * superSize;
    const bool kept = superSize == 1 && still_.CanKeep(ReadSceneInputs(engine, scale_));
    if (kept) {
        ShowKept(W, H);
    } else {
        DrawCameras(engine, W, H, s);
    }
    for (auto& ref : onDemand_)
        if (Camera* cam = ref.get()) {
            gl_->DrawCamera(engine, *cam, s);
            gl_->DrawOverlay(*cam, s);
        }
    if (auto* list = engine.service<const GuiDrawList>()) gl_->DrawGui(*list, s);
    return !kept && scale_ < 1.0f;
}

void RenderSystem::PresentPending() {
    if (!framePending_) return;
    framePending_ = false;
    if (present_) present_();
}

void RenderSystem::Render(Engine& engine) {
    onDemand_.clear();
    if (!gl_) return;
    PresentPending();
    gl_->drawCalls = 0;
    const float scale = ChosenRenderScale(scaleOverride_, &engine.store());
    if (scale != scale_) Log("render: the 3D view at " + std::to_string(static_cast<int>(scale * 100 + 0.5f)) + " %");
    scale_ = scale;
    const int W = engine.info().screenWidth, H = engine.info().screenHeight;
    gl_->BeginTarget(W, H, false);
    keptScene_ = false;
    skipped_ = held_ = false;
    drawing_ = true;
    heldCameras_.clear();
    if (keepStill_ && engine.time().deltaTime == 0.0f) {
        DrawStill(engine, W, H);
        return;
    }
    still_.Forget();
    ++stillPictures_;
    DrawCameras(engine, W, H, 1.0f);
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!gl_) return;
    PresentPending();  // drawn before this frame's cameras (in an update): the last frame goes first
    onDemand_.push_back(&camera);
    std::erase_if(handCameras_, [&](const HandCamera& h) {
        if (h.camera.get()) return false;
        gl_->ForgetKept(h.key);
        return true;
    });
    auto it = std::find_if(handCameras_.begin(), handCameras_.end(), [&](const HandCamera& h) { return h.key == &camera; });
    if (it == handCameras_.end()) {
        handCameras_.push_back({&camera, &camera, RefreshCadence(kHandCameraRefreshesPerSecond), -1});
        it = handCameras_.end() - 1;
    }
    // Twice in one frame: the picture of the first time is still current.
    const int frame = engine_.time().frameCount;
    bool refresh = it->lastFrame != frame && it->cadence.Due(engine_.time().unscaledDeltaTime);
    it->lastFrame = frame;
    // Under a still picture that holds, the camera's view stands too: drawn once under it (and again when
    // its own settings change), then its kept picture is the very one a drawing would give.
    const bool still = drawing_ && still_.holds();
    const uint64_t settings = HandCameraHash(camera);
    if (still) refresh = it->underStill != stillPictures_ || it->settings != settings;
    if (refresh) {
        it->underStill = still ? stillPictures_ : 0;
        it->settings = settings;
    }
    // In a held frame a picture copied again as it was waits with the frame; anything else draws it now.
    if (held_ && !refresh && gl_->KeptCameraHolds(camera)) {
        heldCameras_.push_back(&camera);
        return;
    }
    if (held_) DrawHeld("hand camera");
    handFresh_ = true;
    if (!gl_->DrawCameraKept(engine_, camera, refresh)) {
        gl_->DrawCamera(engine_, camera, 1.0f);
        gl_->DrawOverlay(camera, 1.0f);
    }
}

void RenderSystem::GuiEnd(Engine& engine) {
    if (!gl_) return;
    const auto* list = engine.service<const GuiDrawList>();
    drawing_ = false;
    if (held_) {
        StillFrame f = FrameNow(engine);
        f.sameGui = SameGui(list);
        if (const char* why = WhyDrawn(f)) {
            DrawHeld(why);
        } else {
            // Left out: the window goes on showing the frame it shows, nothing drawn, nothing swapped.
            if (logStill_ && !leavingOut_)
                Log("render: still frames left out from frame " + std::to_string(engine.time().frameCount));
            held_ = false;
            heldCameras_.clear();
            skipped_ = leavingOut_ = true;
            ++skippedCount_;
            return;
        }
    }
    if (list) gl_->DrawGui(*list, 1.0f);
    shownGui_ = list && !list->quads.empty();
    shownW_ = engine.info().screenWidth;
    shownH_ = engine.info().screenHeight;
    shown_ = true;
    handFresh_ = leavingOut_ = false;
    gl_->EndFrame();
    framePending_ = true;
    if (captures_.empty()) return;
    // A capture draws the frame again into an offscreen target of its own size.
    auto pending = std::move(captures_);
    captures_.clear();
    for (auto& c : pending) {
        const int W = engine.info().screenWidth * c.superSize, H = engine.info().screenHeight * c.superSize;
        gl_->BeginTarget(W, H, true);
        if (DrawFrame(engine, c.superSize)) still_.Forget();  // the kept picture was drawn over
        Image img = gl_->ReadTarget();
        gl_->EndTarget();
        c.done(img);
    }
    gl_->BeginTarget(engine.info().screenWidth, engine.info().screenHeight, false);
}

bool RenderSystem::RequestCapture(int superSize, std::function<void(const Image&)> done) {
    if (!gl_) return false;
    superSize = std::max(1, std::min(superSize, 8));
    const long long pixels = 1LL * engine_.info().screenWidth * superSize * engine_.info().screenHeight * superSize;
    if (pixels > 16384LL * 16384LL) {
        Log("screenshot: " + std::to_string(superSize) + " times the screen is too large");
        return false;
    }
    captures_.push_back({superSize, std::move(done)});
    return true;
}

}  // namespace tg
