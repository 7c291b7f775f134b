#pragma once
// The how-to panel of the practice range: the desktop controls in a text area at the top left, and the F
// key stepping the scene's director through its presets (then back to random presets). GUI pass only.
#include <string>

#include "platform/core/component.h"

namespace tg {
class Fields;
}

namespace game {

class HowTo : public tg::Behaviour {
public:
    std::string presetname = "Random Presets";  // the last line of the panel

    void fields(tg::Fields& f) override;
    void OnGUI() override;

    // The panel's text as drawn.
    std::string Text() const;
    // What one press of F does: the next preset of the director, or random presets past the last.
    void NextPreset();
};

}  // namespace game
