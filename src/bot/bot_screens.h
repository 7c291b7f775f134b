#pragma once
// The bot's hand on the level screens: once a level is won it presses the won screen's next (or continue)
// button and then the objective's play button, as a player would, with a mouse press and release on the
// button the last GUI pass drew. Each screen of a controller is pressed once. Adverts over a screen are
// the AdvertCloser's (bot_adverts.h), which runs first. Per-frame (LateUpdate).
#include "levels/level_controller.h"
#include "platform/app/bot_input.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace game::bot {

class ScreenPresser {
public:
    // True while a level screen holds the game (the bot should not aim then).
    bool Update(tg::Engine& engine, tg::BotInput& input);

private:
    enum class Screen { None, Won, Objective };
    bool PressStyle(tg::Engine& engine, tg::BotInput& input, int style);
    // Presses the mouse on the centre of `r` (GUI pixels); released by the next Update.
    void Click(tg::Engine& engine, tg::BotInput& input, const tg::Rect& r);

    tg::Ref<LevelController> pressedOn_;
    Screen pressed_ = Screen::None;
    bool releasing_ = false;     // the button is down: let go next frame
    bool holdingMouse_ = false;  // the mouse position is still ours
};

}  // namespace game::bot
