/*
 * Draws the controls panel and, on F, moves the director's PresetIndex on while keeping
 * presetname, the panel's last line, in step with it.
 */
#include "ballistics/how_to.h"

#include "ballistics/as_action_camera.h"
#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(HowTo, "HowTo");

void HowTo::fields(tg::Fields& f) { f("presetname", presetname); }

std::string HowTo::Text() const {
    return "\n"
           "  How to play\n"
           "\n"
           "   - Shoot :Left Mouse\n"
           "   - Zoom :Right Mouse\n"
           "   - Zoom Scale:Scroll Mouse\n"
           "   - Keep Breath :Hold Left Shift\n"
           "   - Switch Guns :Q \n"
           "   - Change Bullet Action :F \n"
           "     " +
           presetname;
}

void HowTo::NextPreset() {
    AS_ActionCamera* director = FindObjectOfType<AS_ActionCamera>();
    if (!director) return;
    director->PresetIndex += 1;
    presetname = "Preset " + std::to_string(director->PresetIndex);
    // An index past the end folds back to -1, the random choice. With three presets F runs from -1
    // through 0, 1 and 2 and back to -1; with an empty list it stays at -1.
    if (director->PresetIndex >= static_cast<int>(director->ActionPresets.size())) {
        director->PresetIndex = -1;
        presetname = "Random Presets";
    }
}

void HowTo::OnGUI() {
    tg::GUI::TextArea({20.0f, 20.0f, 300.0f, 170.0f}, Text());
    if (Input().GetKeyDown(tg::Key::F)) NextPreset();
}

}  // namespace game
