/*
 * Plays one click over successive Update calls: button down, button up, mouse handed back.
 * releasing_ and holdingMouse_ carry that sequence and are served before the level is looked up,
 * so a press is finished even if its controller has gone. pressedOn_ and pressed_ remember the
 * last screen answered.
 */
#include "bot/bot_screens.h"

#include "platform/gui/gui_system.h"
#include "platform/render/gui_draw_list.h"

namespace game::bot {

bool ScreenPresser::Update(tg::Engine& engine, tg::BotInput& input) {
    if (releasing_) {  // let go where it pressed, then give the mouse back a frame later
        input.SetKey(tg::Key::Mouse0, false);
        releasing_ = false;
        holdingMouse_ = true;
        return true;
    }
    if (holdingMouse_) {
        input.ReleaseMouse();
        holdingMouse_ = false;
    }
    LevelController* level = engine.FindObjectOfType<LevelController>();
    if (!level) return false;
    // MissionComplete_bool stays set while the objective shows, so level_second has to be tested
    // first.
    const Screen screen = level->level_second             ? Screen::Objective
                          : *level->shared().MissionComplete_bool ? Screen::Won
                                                                  : Screen::None;
    if (screen == Screen::None) return false;
    if (pressedOn_.get() == level && pressed_ == screen) return true;  // waiting for the screen to move on
    const int style = screen == Screen::Won ? 11 : level->rules().objectivePlayStyle;
    // Without a matching button nothing is recorded, so the next call searches again.
    if (PressStyle(engine, input, style)) {
        pressedOn_ = level;
        pressed_ = screen;
    }
    return true;
}

bool ScreenPresser::PressStyle(tg::Engine& engine, tg::BotInput& input, int style) {
    const tg::GuiDrawList* list = tg::LastGuiDrawList(engine);
    if (!list) return false;
    for (const tg::GuiDrawItem& item : list->items) {
        if (item.widget != tg::GuiWidget::Button || item.styleIndex != style) continue;
        Click(engine, input, item.rect);
        return true;
    }
    return false;
}

void ScreenPresser::Click(tg::Engine& engine, tg::BotInput& input, const tg::Rect& r) {
    const float h = static_cast<float>(engine.info().screenHeight);
    // GUI y runs down, mouse y up: with h 720, y 400 and height 80, the centre 440 becomes 280.
    input.SetMousePosition({r.x + r.width / 2, h - (r.y + r.height / 2)});
    input.SetKey(tg::Key::Mouse0, true);
    releasing_ = true;
}

}  // namespace game::bot
