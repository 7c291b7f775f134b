#include "platform/render/render_system.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/gui_draw_list.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"

namespace tg {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    // Headless runs make nothing GL: the window runner makes the context before the engine.
    if (!engine.info().headless) gl_ = std::make_unique<GlRenderer>();
}

RenderSystem::~RenderSystem() = default;

int RenderSystem::drawCalls() const { return gl_ ? gl_->drawCalls : 0; }

void RenderSystem::DrawFrame(Engine& engine, int scale, bool withGui) {
    const float s = static_cast<float>(scale);
    gl_->ClearTarget();
    for (Camera* cam : Camera::allCameras(engine)) gl_->DrawCamera(engine, *cam, s);
    if (!withGui) return;
    for (auto& ref : onDemand_)
        if (Camera* cam = ref.get()) gl_->DrawCamera(engine, *cam, s);
    if (auto* list = engine.service<const GuiDrawList>()) gl_->DrawGui(*list, s);
}

void RenderSystem::Render(Engine& engine) {
    onDemand_.clear();
    if (!gl_) return;
    gl_->drawCalls = 0;
    gl_->BeginTarget(engine.info().screenWidth, engine.info().screenHeight, false);
    DrawFrame(engine, 1, false);
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!gl_) return;
    onDemand_.push_back(&camera);
    gl_->DrawCamera(engine_, camera, 1.0f);
}

void RenderSystem::GuiEnd(Engine& engine) {
    if (!gl_) return;
    if (auto* list = engine.service<const GuiDrawList>()) gl_->DrawGui(*list, 1.0f);
    if (captures_.empty()) return;
    // A capture draws the frame again into an offscreen target of its own size.
    auto pending = std::move(captures_);
    captures_.clear();
    for (auto& c : pending) {
        const int W = engine.info().screenWidth * c.superSize, H = engine.info().screenHeight * c.superSize;
        gl_->BeginTarget(W, H, true);
        DrawFrame(engine, c.superSize, true);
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
