#pragma once
// The GUI system (order 600): opens the GUI pass in frame phase 11 (reads the frame's pointers: the mouse's
// left button and every touch; touch and mouse positions are converted from bottom-left to GUI space with
// H - y) and closes it after every component's OnGUI and every later system's GUI hook, then publishes the
// pass's draw list as the engine service GuiDrawList (the renderer draws its quads). Works headless: the
// same calls fill the same list. The frame's key events are consumed by the pass.
// Platform code only; game code draws through platform/gui/gui.h.
#include <memory>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/render/gui_draw_list.h"

namespace tg {

class GuiContext;

class GuiSystem final : public EngineSystem {
public:
    // `fontPath`: the GUI font (default: DejaVu Sans at TALLGRASS_FONT).
    explicit GuiSystem(Engine& engine, std::string fontPath = {});
    ~GuiSystem() override;

    void GuiBegin(Engine&) override;
    void GuiEnd(Engine&) override;
    void BeforeComponentGui(Engine&, Behaviour&) override;

    // What the last finished pass drew; also reachable as engine.service<GuiDrawList>().
    const GuiDrawList& drawList() const;
    GuiContext& context() { return *ctx_; }

private:
    std::unique_ptr<GuiContext> ctx_;
};

// The draw list of the engine's last GUI pass, or nullptr if the engine has no GUI system.
const GuiDrawList* LastGuiDrawList(const Engine& engine);

}  // namespace tg
