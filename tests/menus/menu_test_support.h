#pragma once
// Menu tests play the shipped menu scenes headless and press their buttons as a player would: a pointer
// press and release at the centre of the widget the last GUI pass drew in a given custom style.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../scenarios/scenario_fixture.h"
#include "platform/render/gui_draw_list.h"
#include "platform/gui/gui_system.h"
#include "platform/input/scripted_input.h"

namespace game::testing {

class MenuFixture : public ScenarioFixture {
protected:
    const tg::GuiDrawList& Drawn() {
        static const tg::GuiDrawList empty;
        const tg::GuiDrawList* list = tg::LastGuiDrawList(engine());
        return list ? *list : empty;
    }
    // The widgets of the last pass drawn in custom style `style` (of whichever skin).
    std::vector<tg::GuiDrawItem> InStyle(int style, std::optional<tg::GuiWidget> widget = std::nullopt) {
        std::vector<tg::GuiDrawItem> found;
        for (const tg::GuiDrawItem& item : Drawn().items)
            if (item.styleIndex == style && (!widget || item.widget == *widget)) found.push_back(item);
        return found;
    }
    bool Shows(int style) { return !InStyle(style).empty(); }
    bool ShowsButton(int style) { return !InStyle(style, tg::GuiWidget::Button).empty(); }
    // Mouse press and release at `at` (GUI pixels), then one more frame, so the last pass drew the page
    // the press led to.
    void ClickAt(tg::Vector2 at) {
        const float h = static_cast<float>(engine().info().screenHeight);
        tg::InputFrame down, up;
        down.mousePosition = up.mousePosition = {at.x, h - at.y};
        down.keys.push_back(tg::Key::Mouse0);
        input().Push(down);
        input().Push(up);
        Step(3);
    }
    // Clicks the first button drawn in `style`; false (and a test failure) when none was drawn.
    bool Press(int style) {
        auto buttons = InStyle(style, tg::GuiWidget::Button);
        if (buttons.empty()) {
            ADD_FAILURE() << "no button in style " << style;
            return false;
        }
        const tg::Rect& r = buttons.front().rect;
        ClickAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        return true;
    }
    void PressKey(tg::Key key) {
        tg::InputFrame down;
        down.keys.push_back(key);
        input().Push(down);
        input().Push({});
        Step(3);
    }
    // Runs frames until the engine has loaded scene `index` of the list; false if it never does.
    bool WaitForScene(int index, int maxFrames = 300) {
        return StepUntil([&] { return engine().sceneIndex() == index; }, maxFrames);
    }
};

}  // namespace game::testing
