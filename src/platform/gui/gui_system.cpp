/*
 * Opens and closes the GUI pass for one engine: GuiBegin fills the context before making it
 * current, and GuiEnd finishes the list, withdraws the context and publishes the list, which is
 * also published at construction.
 */
#include "platform/gui/gui_system.h"

#include "platform/core/engine.h"
#include "platform/gui/gui_context.h"

namespace tg {

GuiSystem::GuiSystem(Engine& engine, std::string fontPath)
    : ctx_(std::make_unique<GuiContext>(&engine, fontPath.empty() ? Font::DefaultPath() : std::move(fontPath))) {
    engine.SetService(&ctx_->drawList());
}

GuiSystem::~GuiSystem() {
    // Withdraws the context only if it is this system's own, so destroying one GUI system leaves
    // another's open pass alone.
    if (GuiContext::Current() == ctx_.get()) gui_detail::SetCurrent(nullptr);
}

void GuiSystem::GuiBegin(Engine& engine) {
    ctx_->Begin(engine.input(), engine.info().screenWidth, engine.info().screenHeight);
    gui_detail::SetCurrent(ctx_.get());
}

void GuiSystem::BeforeComponentGui(Engine&, Behaviour&) { ctx_->ResetState(); }

void GuiSystem::GuiEnd(Engine& engine) {
    ctx_->End();
    gui_detail::SetCurrent(nullptr);
    // Input events of the frame are consumed by the pass.
    engine.input().keyEvents.clear();
    engine.SetService(&ctx_->drawList());
}

const GuiDrawList& GuiSystem::drawList() const { return ctx_->drawList(); }

const GuiDrawList* LastGuiDrawList(const Engine& engine) {
    return engine.service<const GuiDrawList>();
}

}  // namespace tg
