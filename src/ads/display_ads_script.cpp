/*
 * Draws one button for each row of a fixed table and, on a press, stores 1 in the settings under
 * that row's key, so another button needs only another row.
 */
#include "ads/display_ads_script.h"

#include "platform/gui/gui.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(DisplayAdsScript, "DisplayAdsScript");

void DisplayAdsScript::fields(tg::Fields& f) { f("guiSkin", guiSkin); }

void DisplayAdsScript::OnGUI() {
    struct Entry {
        const char* text;
        float x, y;  // fractions of the screen; every button is 0.2 W x 0.2 H
        const char* key;
    };
    static constexpr Entry kButtons[] = {
        {"Load", 0.0f, 0.0f, keys::Load},
        {"Pause", 0.5f, 0.0f, keys::Pause},
        {"Game Over", 0.0f, 0.4f, keys::GameOver},
        {"Level Clear", 0.5f, 0.4f, keys::LevelClear},
        {"Reward Video", 0.0f, 0.8f, keys::RewardVideo},
    };
    tg::GUI::skin = guiSkin.get();
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    // Positions scale with the screen: at 1000 x 500, "Level Clear" covers x from 500 to 700 and y
    // from 200 to 300.
    for (const Entry& b : kButtons)
        if (tg::GUI::Button(tg::Rect(b.x * W, b.y * H, 0.2f * W, 0.2f * H), b.text)) Settings().SetInt(b.key, 1);
}

}  // namespace game
