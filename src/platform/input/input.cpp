/*
 * Holds the key name table and answers game code's questions about the frame's snapshot. Key names
 * convert both ways through one table, and named buttons map to one or two keys. Down and up
 * results compare `held` with `prevHeld`, so they depend on BeginFrame running once per frame
 * before the backend writes new held values.
 */
#include "platform/input/input.h"

namespace tg {

const char* KeyName(Key k) {
    // Indexed by the enum's value, so it must follow the order of Key. The assertion below catches
    // a missing or extra name, but not two that are swapped.
    static const char* names[] = {
        "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
        "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
        "Alpha7", "Alpha8", "Alpha9", "Escape", "Space", "Return", "Backspace", "Tab", "Delete", "UpArrow",
        "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
        "LeftAlt", "RightAlt", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "Mouse0", "Mouse1", "Mouse2"};
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<size_t>(Key::Count));
    int i = static_cast<int>(k);
    return i >= 0 && i < static_cast<int>(Key::Count) ? names[i] : "None";
}

// The match is exact, including case. The search starts at 1, so "None" gives the same result as
// an unknown name.
Key KeyFromName(std::string_view name) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i)
        if (name == KeyName(static_cast<Key>(i))) return static_cast<Key>(i);
    return Key::None;
}

float InputState::GetAxis(std::string_view name) const {
    // Uses find because the method is const and a query must not add an entry.
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

namespace {
// Each named button is a pair of keys.
struct ButtonKeys {
    std::string_view name;
    // `b` is Key::None when the button has a single key; the queries then skip it.
    Key a, b;
};
constexpr ButtonKeys kButtons[] = {
    {"Fire1", Key::Mouse0, Key::LeftControl},
    {"Fire2", Key::Mouse1, Key::LeftAlt},
    {"Fire3", Key::Mouse2, Key::LeftShift},
    {"Jump", Key::Space, Key::None},
    {"Submit", Key::Return, Key::None},
    {"Cancel", Key::Escape, Key::None},
};
const ButtonKeys* FindButton(std::string_view name) {
    for (auto& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}
}  // namespace

bool InputState::GetButton(std::string_view name) const {
    const ButtonKeys* b = FindButton(name);
    return b && (GetKey(b->a) || (b->b != Key::None && GetKey(b->b)));
}

bool InputState::GetButtonDown(std::string_view name) const {
    const ButtonKeys* b = FindButton(name);
    if (!b) return false;
    bool now = GetKey(b->a) || (b->b != Key::None && GetKey(b->b));
    bool before = prevHeld[Index(b->a)] || (b->b != Key::None && prevHeld[Index(b->b)]);
    // The two keys act as one button: pressing LeftControl while Mouse0 is already held gives no
    // second "Fire1" down.
    return now && !before;
}

bool InputState::GetButtonUp(std::string_view name) const {
    const ButtonKeys* b = FindButton(name);
    if (!b) return false;
    bool now = GetKey(b->a) || (b->b != Key::None && GetKey(b->b));
    bool before = prevHeld[Index(b->a)] || (b->b != Key::None && prevHeld[Index(b->b)]);
    // True only once both keys are released, so letting go of one while holding the other reports
    // nothing.
    return !now && before;
}

bool InputState::anyKey() const {
    for (bool h : held)
        if (h) return true;
    return false;
}

bool InputState::anyKeyDown() const {
    for (size_t i = 0; i < held.size(); ++i)
        if (held[i] && !prevHeld[i]) return true;
    return false;
}

void InputState::BeginFrame() {
    prevHeld = held;
    keyEvents.clear();
}

}  // namespace tg
