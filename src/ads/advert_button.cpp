/*
 * Draws a button that asks for an advert and, if wanted, a status line beneath it. The press goes
 * to the shared PlakatDemoScript instance, while the text is read afresh from the ads service on
 * each GUI pass.
 */
#include "ads/advert_button.h"

#include <algorithm>

#include "ads/plakat_demo_script.h"
#include "platform/ads/ads.h"
#include "platform/gui/gui.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(AdvertButton, "AdvertButton");

void AdvertButton::fields(tg::Fields& f) {
    f("guiSkin", guiSkin);
    f("area", area);
    f("caption", caption);
    f("showStatus", showStatus);
}

std::string AdvertButton::StatusText() const {
    const tg::AdsService* ads = tg::AdsService::Of(engine());
    if (!ads || !PlakatDemoScript::Instance()) return "No ads component";
    const tg::AdsStatus s = ads->status();
    // The first flag that is set wins, so an advert that is both loaded and on screen reads as
    // showing.
    if (s.switchedOff) return "Adverts are off";
    if (s.showing) return "Advert showing";
    if (s.loaded) return "Advert ready";
    if (s.loading) return "Advert loading";
    return "No advert loaded";
}

void AdvertButton::OnGUI() {
    tg::GUI::skin = guiSkin.get();
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    const tg::Rect r(area.x * W, area.y * H, area.width * W, area.height * H);
    if (tg::GUI::Button(r, caption))
        if (PlakatDemoScript* ads = PlakatDemoScript::Instance()) ads->showAds();
    if (!showStatus) return;
    // A copy, so the changes below leave the shared skin alone.
    tg::GUIStyle status = tg::GUI::skin ? tg::GUI::skin->label : tg::GUISkin::Default().label;
    status.alignment = tg::TextAnchor::UpperCenter;
    // At least 3% of the screen height: 21 on a 720-pixel screen.
    status.fontSize = std::max(status.fontSize, static_cast<int>(0.03f * H));
    tg::GUI::Label(tg::Rect(r.x - 0.05f * W, r.y + r.height + 0.01f * H, r.width + 0.1f * W, 0.06f * H), StatusText(),
                   status);
}

}  // namespace game
