// Every engine made with MakeEngine gets the GUI system, headless or windowed.
#include "platform/app/engine_setup.h"
#include "platform/gui/gui_system.h"

namespace {
[[maybe_unused]] const bool registered = tg::RegisterSystem(
    600, "gui", [](tg::Engine& engine) -> std::unique_ptr<tg::EngineSystem> {
        return std::make_unique<tg::GuiSystem>(engine);
    });
}  // namespace
