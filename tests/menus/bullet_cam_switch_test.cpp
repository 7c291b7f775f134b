// The bullet cam's switch on the main menu's settings panel: a text button that flips the stored key
// "BulletCam" the bullets read, and shows what it is now.
#include <string>

#include "menu_test_support.h"
#include "platform/scene/scene_list.h"
#include "shared/stored_keys.h"

namespace game::testing {
namespace {

class BulletCamSwitch : public MenuFixture {
protected:
    void OpenSettings() {
        tg::SceneList scenes{"campaign", "", {"scenes/main_menu.json"}};
        tg::InstallSceneList(engine(), scenes);
        engine().LoadSceneNow(0);
        Step(2);
        Press(3);  // the settings button
    }
    // The switch's caption, or "" when it is not drawn.
    std::string Caption() {
        for (const tg::GuiDrawItem& item : Drawn().items)
            if (item.widget == tg::GuiWidget::Button && item.text.rfind("BULLET CAM", 0) == 0) return item.text;
        return "";
    }
    void Flip() {
        for (const tg::GuiDrawItem& item : Drawn().items)
            if (item.widget == tg::GuiWidget::Button && item.text.rfind("BULLET CAM", 0) == 0) {
                ClickAt({item.rect.x + item.rect.width * 0.5f, item.rect.y + item.rect.height * 0.5f});
                return;
            }
        ADD_FAILURE() << "no bullet cam switch";
    }
};

TEST_F(BulletCamSwitch, OnUntilSwitchedOffAndBackOn) {
    OpenSettings();
    EXPECT_EQ(Caption(), "BULLET CAM: ON");
    Flip();
    EXPECT_EQ(store().GetString(keys::BulletCam), keys::False);
    EXPECT_EQ(Caption(), "BULLET CAM: OFF");
    Flip();
    EXPECT_EQ(store().GetString(keys::BulletCam), keys::True);
    EXPECT_EQ(Caption(), "BULLET CAM: ON");
}

}  // namespace
}  // namespace game::testing
