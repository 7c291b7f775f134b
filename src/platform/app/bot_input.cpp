/*
 * Collects a bot's commands between frames and merges them into the engine's InputState in
 * FrameBegin. Axes are summed and then cleared, while held keys and a set mouse position are
 * applied again in later frames until released.
 */
#include "platform/app/bot_input.h"

#include <algorithm>
#include <memory>

namespace tg {

void BotInput::AddAxis(const std::string& name, float value) { axes_[name] += value; }

void BotInput::SetKey(Key key, bool held) {
    auto it = std::find(held_.begin(), held_.end(), key);
    if (held && it == held_.end()) held_.push_back(key);
    if (!held && it != held_.end()) held_.erase(it);
}

bool BotInput::keyHeld(Key key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

void BotInput::SetMousePosition(Vector2 position) {
    mouseSet_ = true;
    mouse_ = position;
}

void BotInput::ReleaseMouse() { mouseSet_ = false; }

void BotInput::Clear() {
    axes_.clear();
    held_.clear();
    mouseSet_ = false;
}

void BotInput::FrameBegin(Engine& engine) {
    InputState& state = engine.input();
    for (auto& [name, value] : axes_) state.axes[name] += value;
    axes_.clear();
    if (mouseSet_) state.mousePosition = mouse_;
    for (Key k : held_) {
        const size_t i = static_cast<size_t>(k);
        if (state.held[i]) continue;  // the real device holds it already
        state.held[i] = true;
        // Only a key that was up last frame gets an event: held over frames 5 to 7, it raises one,
        // in frame 5.
        if (!state.prevHeld[i]) state.keyEvents.push_back({k, 0});
    }
}

BotInput& InstallBotInput(Engine& engine) {
    // Reuses the installed system, so repeated calls share one set of commands.
    if (BotInput* existing = engine.system<BotInput>()) return *existing;
    return *engine.AddSystem(std::make_unique<BotInput>());
}

}  // namespace tg
