#pragma once
// A headless engine with the GUI system and scripted input, components whose GUI pass is a lambda, and
// helpers that script pointer presses (mouse or touch) in GUI coordinates.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_system.h"
#include "platform/input/scripted_input.h"

namespace tg::testing {

// Scripted input plus typed characters: each Type() call adds its characters as key events of one frame.
class TestInput final : public InputBackend {
public:
    ScriptedInput script;
    void Type(std::string text) { typed_.push_back(std::move(text)); }
    void Poll(InputState& state, float realSeconds) override {
        script.Poll(state, realSeconds);
        if (typed_.empty()) return;
        for (char c : typed_.front()) state.keyEvents.push_back({Key::None, c});
        typed_.pop_front();
    }

private:
    std::deque<std::string> typed_;
};

struct GuiProbe : Behaviour {
    std::function<void()> gui;
    void OnGUI() override {
        if (gui) gui();
    }
};

// Scripted input frames, built in GUI coordinates (origin top-left) and converted to the input's
// bottom-left origin.
class PointerScript {
public:
    PointerScript(ScriptedInput& input, int screenHeight) : input_(input), h_(static_cast<float>(screenHeight)) {}

    // One frame with the left mouse button held (true) or up (false) at p.
    void Mouse(Vector2 p, bool held) {
        InputFrame f;
        f.mousePosition = Flip(p);
        if (held) f.keys.push_back(Key::Mouse0);
        input_.Push(f);
    }
    // One frame with finger `id` at p in `phase`.
    void Finger(Vector2 p, TouchPhase phase, int id = 0) {
        InputFrame f;
        f.mousePosition = {-1000, -1000};
        Touch t;
        t.fingerId = id;
        t.position = Flip(p);
        t.phase = phase;
        f.touches.push_back(t);
        input_.Push(f);
    }
    // Press at `from`, release at `to` (the mouse), over two frames.
    void Click(Vector2 from, Vector2 to) {
        Mouse(from, true);
        Mouse(to, false);
    }
    void Click(Vector2 at) { Click(at, at); }
    // Several fingers in one frame: (id, GUI position, phase).
    struct Finger_ {
        int id;
        Vector2 at;
        TouchPhase phase;
    };
    void Fingers(std::vector<Finger_> fingers) {
        InputFrame f;
        f.mousePosition = {-1000, -1000};
        for (auto& g : fingers) {
            Touch t;
            t.fingerId = g.id;
            t.position = Flip(g.at);
            t.phase = g.phase;
            f.touches.push_back(t);
        }
        input_.Push(f);
    }
    void Tap(Vector2 from, Vector2 to, int id = 0) {
        Finger(from, TouchPhase::Began, id);
        Finger(to, TouchPhase::Ended, id);
    }

private:
    Vector2 Flip(Vector2 p) const { return {p.x, h_ - p.y}; }
    ScriptedInput& input_;
    float h_;
};

class GuiHarness {
public:
    GuiHarness() : engine_(Options()) {
        gui_ = engine_.AddSystem(std::make_unique<GuiSystem>(engine_));
    }
    Engine& engine() { return engine_; }
    TestInput& testInput() { return *static_cast<TestInput*>(engine_.inputBackend()); }
    ScriptedInput& input() { return testInput().script; }
    PointerScript pointer() { return PointerScript(input(), engine_.info().screenHeight); }

    // A component on a new object whose GUI pass runs `gui`.
    GuiProbe* Add(std::function<void()> gui) {
        auto* p = engine_.CreateGameObject("gui probe")->AddComponent<GuiProbe>();
        p->gui = std::move(gui);
        return p;
    }
    void Frame() { engine_.Step(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    const GuiDrawList& list() const { return gui_->drawList(); }

private:
    static EngineOptions Options() {
        EngineOptions o;
        o.input = std::make_unique<TestInput>();
        return o;
    }
    Engine engine_;
    GuiSystem* gui_;
};

}  // namespace tg::testing
