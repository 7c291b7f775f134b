#pragma once
// A facility the engine drives at fixed points of the frame (physics, navigation, animation, audio,
// rendering, GUI, ads). Systems are added when the engine is made; the headless runner adds headless twins.
// Every hook is optional.

namespace tg {

class Engine;
class Behaviour;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After input is read, before the clocks (frame phase 2).
    virtual void FrameBegin(Engine&) {}
    // One physics step after the per-step calls: step the world, then raise contact calls.
    virtual void PhysicsStep(Engine&, float /*dt*/) {}
    // After the per-frame calls and delayed calls (frame phase 8).
    virtual void Animate(Engine&) {}
    // After the after-frame calls (frame phase 10).
    virtual void Render(Engine&) {}
    // Around the components' GUI calls (frame phase 11). GuiEnd runs in reverse order of systems, so
    // an overlay added last (the ads) draws last.
    virtual void GuiBegin(Engine&) {}
    virtual void GuiEnd(Engine&) {}
    // Just before each component's OnGUI: GUI state (skin, colour, depth, matrix) is per component.
    virtual void BeforeComponentGui(Engine&, Behaviour&) {}
    // After removals at the end of the frame.
    virtual void FrameEnd(Engine&) {}
    // Around a scene load: before its objects go, and once the new scene's objects are created.
    virtual void SceneUnloading(Engine&) {}
    virtual void SceneLoaded(Engine&) {}
};

}  // namespace tg
