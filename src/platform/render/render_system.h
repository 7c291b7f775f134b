#pragma once
// The render system (order 500): draws every enabled camera in depth order in frame phase 10, then, after
// the GUI system has finished its pass, the GUI draw list over the whole drawable, then any screenshot
// captures asked for this frame. In headless runs it makes nothing GL and draws nothing; the components'
// data and the cameras' maths still work. Platform code only (game code uses the components and
// platform/app/screen.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace tg {

class Camera;
class Engine;
class GlRenderer;

// RGBA8 pixels, row 0 at the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    bool hasGpu() const { return gl_ != nullptr; }

    void Render(Engine&) override;
    void GuiEnd(Engine&) override;

    // Draws one camera now (Camera::Render). Remembered for this frame so a capture redraws it too.
    void RenderCamera(Camera& camera);

    // Asks for a picture of this frame at `superSize` times the drawable size, delivered at the end of the
    // frame's GUI drawing. False (and `done` never called) in headless runs.
    bool RequestCapture(int superSize, std::function<void(const Image&)> done);

    // Draw calls of the last frame (meshes, sky, GUI batches), for benchmarks and tuning.
    int drawCalls() const;

private:
    struct Capture {
        int superSize;
        std::function<void(const Image&)> done;
    };
    void DrawFrame(Engine& engine, int scale, bool withGui);

    Engine& engine_;
    std::unique_ptr<GlRenderer> gl_;
    std::vector<Capture> captures_;
    std::vector<Ref<Camera>> onDemand_;  // cameras drawn by hand this frame
};

}  // namespace tg
