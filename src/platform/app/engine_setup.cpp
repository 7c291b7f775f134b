#include "platform/app/engine_setup.h"

#include "platform/anim/animation_system.h"
#include "platform/app/screen_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/gui/gui_system.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"

namespace tg {

std::unique_ptr<Engine> MakeEngine(EngineOptions options) {
    auto engine = std::make_unique<Engine>(std::move(options));
    Engine& e = *engine;
    e.AddSystemBase(MakeScreenSystem(e));
    e.AddSystem(std::make_unique<PhysicsWorld>(e));
    e.AddSystem(std::make_unique<NavSystem>(e));
    e.AddSystem(std::make_unique<AnimationSystem>());
    e.AddSystem(AudioSystem::ForEngine(e));
    e.AddSystem(std::make_unique<RenderSystem>(e));
    e.AddSystem(std::make_unique<GuiSystem>(e));
    return engine;
}

}  // namespace tg
