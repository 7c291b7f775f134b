/*
 * Builds an engine from the caller's options, adds its systems one by one, and joins the adverts
 * to the audio through a callback.
 */
#include "platform/app/engine_setup.h"

#include "platform/ads/ads_system.h"
#include "platform/anim/animation_system.h"
#include "platform/app/bot_input.h"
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
    // The bot first: its keys are in the frame's input before the ads overlay hides it from the game.
    e.AddSystem(std::make_unique<BotInput>());
    e.AddSystemBase(MakeScreenSystem(e));
    e.AddSystem(std::make_unique<PhysicsWorld>(e));
    e.AddSystem(std::make_unique<NavSystem>(e));
    e.AddSystem(std::make_unique<AnimationSystem>());
    e.AddSystem(AudioSystem::ForEngine(e));
    e.AddSystem(std::make_unique<RenderSystem>(e));
    e.AddSystem(std::make_unique<GuiSystem>(e));
    auto* ads = e.AddSystem(std::make_unique<AdsSystem>(e));
    // The audio system is looked up at each call, so an engine without one is passed over.
    // Capturing the engine by reference holds after the return: the unique_ptr moves, the Engine
    // it owns stays where it is.
    ads->holdSound = [&e](bool held) {
        if (auto* audio = e.system<AudioSystem>()) audio->heldByOverlay = held;
    };
    return engine;
}

}  // namespace tg
