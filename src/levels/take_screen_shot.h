#pragma once
// Developer tool: G switches the window to 640 x 1136 and writes "ScreenShot-<W>X<H>-<n>.png" at twice the
// screen size, n from the stored "number", which is then raised (not saved). A number whose file exists
// already is skipped, so no earlier picture is ever overwritten.
#include <string>

#include "platform/core/component.h"
#include "platform/scene/fields.h"

namespace game {

class takeScreenShot : public tg::Behaviour {
public:
    std::string resolution;  // the last "<W>X<H>" built

    void fields(tg::Fields& f) override { f("resolution", resolution); }
    void Update() override;
};

}  // namespace game
