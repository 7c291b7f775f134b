#pragma once
// A button that asks the ads component for an advert, for the test panel and the practice range. The
// first press usually finds nothing loaded yet (the component then asks for one); the status line under
// the button says what the ads service is doing.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/gui/gui_skin.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
}

namespace game {

class AdvertButton : public tg::Behaviour {
public:
    tg::Asset<tg::GUISkin> guiSkin;                      // none: the built-in look
    tg::Rect area{0.75f, 0.4f, 0.2f, 0.2f};              // fractions of the screen
    std::string caption = "Show Advert";
    bool showStatus = true;                              // the service's state under the button

    void fields(tg::Fields& f) override;
    void OnGUI() override;

    // What the status line says ("Advert ready", "Advert loading", ...).
    std::string StatusText() const;
};

}  // namespace game
