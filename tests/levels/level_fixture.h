#pragma once
// Level scenes built in code: a rig object, a scene camera and one level controller on a list of 20 empty
// scenes (the current one given), a skin with custom styles 0 ... 61, and pointer clicks on the buttons of
// the last GUI pass found by their style.
#include <memory>
#include <string>

#include "game_fixture.h"
#include "levels/timer_classes.h"
#include "platform/render/gui_draw_list.h"
#include "platform/gui/gui_skin.h"
#include "platform/gui/gui_system.h"
#include "platform/input/scripted_input.h"

namespace game::testing {

class LevelFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        skin_ = std::make_shared<tg::GUISkin>();
        skin_->customStyles.resize(62);
        skin_->IndexCustomStyles();
        engine().SetSceneLoader([this](tg::Engine&, int index) { loads_ += "," + std::to_string(index); }, 20);
    }

    // The scene `index` with a rig, a camera and controller T.
    template <class T> T* Level(int index) {
        engine().LoadSceneNow(index);
        loads_.clear();
        player_ = Make("Player");
        cam_ = Make("cam");
        T* c = Make("Level")->AddComponent<T>();
        c->player = player_;
        c->cam = cam_;
        c->guiSkin = tg::Asset<tg::GUISkin>(skin_);
        return c;
    }

    // The first item of the last pass of `widget` kind drawn with custom style `style`, or nullptr.
    const tg::GuiDrawItem* Drawn(int style, tg::GuiWidget widget = tg::GuiWidget::Button) {
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (item.widget == widget && item.styleIndex == style) return &item;
        return nullptr;
    }
    const tg::GuiDrawItem* Label(const std::string& text) {
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (item.widget == tg::GuiWidget::Label && item.text == text) return &item;
        return nullptr;
    }

    // Presses and releases the mouse on the centre of the button of `style`. False when
    // the last pass drew no such button.
    bool Press(int style) {
        const tg::GuiDrawItem* b = Drawn(style);
        if (!b) return false;
        const tg::Vector2 at{b->rect.x + b->rect.width / 2, static_cast<float>(screenHeight_) - (b->rect.y + b->rect.height / 2)};
        tg::InputFrame down, up;
        down.mousePosition = up.mousePosition = at;
        down.keys.push_back(tg::Key::Mouse0);
        input().Push(down);
        input().Push(up);
        Step(3);  // press, release (the button acts), and the frame a load it asked for completes in
        return true;
    }
    void Key(tg::Key key) {
        tg::InputFrame f;
        f.keys.push_back(key);
        input().Push(f);
        input().Push({});
        Step(2);
    }

    // Game seconds of frames of `dt` real seconds.
    void Seconds(float s, float dt = kFrame) { Step(static_cast<int>(s / dt + 0.5f), dt); }

    std::shared_ptr<tg::GUISkin> skin_;
    tg::GameObject* player_ = nullptr;
    tg::GameObject* cam_ = nullptr;
    std::string loads_;  // ",3,4": the scenes loaded since set-up
};

}  // namespace game::testing
