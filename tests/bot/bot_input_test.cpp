/*
 * Checks how BotInput merges with the scripted device input. What a test sets on the bot before a
 * Step shows in the engine's input state after it: axis amounts are added for one frame, while a
 * key stays down until it is released. A recorder component notes the key-down events that reach
 * the scene, so that a held key can be told from a fresh press.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/app/bot_input.h"
#include "platform/core/component.h"

namespace game::testing {
namespace {

// The key-down events of each frame as components see them (the GUI pass consumes them later).
struct KeyEventRecorder : tg::Behaviour {
    std::vector<tg::Key> seen;
    void Update() override {
        // Emptied each frame, so an empty list means no key went down in the latest frame, not
        // that none ever did.
        seen.clear();
        for (const tg::KeyEvent& e : Input().keyEvents) seen.push_back(e.key);
    }
};

class BotInputTest : public GameFixture {
protected:
    KeyEventRecorder* recorder = nullptr;
    void SetUp() override {
        // The base class makes the engine that Make needs, so it has to run first.
        GameFixture::SetUp();
        recorder = Make("Recorder")->AddComponent<KeyEventRecorder>();
    }
};

TEST_F(BotInputTest, AddsItsAxesToTheDevicesForOneFrame) {
    tg::BotInput& bot = tg::InstallBotInput(engine());
    EXPECT_EQ(&bot, &tg::InstallBotInput(engine()));  // one per engine

    tg::InputFrame f;
    f.axes["Mouse X"] = 0.25f;
    input().Hold(f);
    bot.AddAxis("Mouse X", 0.5f);
    bot.AddAxis("Mouse Y", -1.0f);
    Step();
    // The device's 0.25 plus the bot's 0.5.
    EXPECT_FLOAT_EQ(engine().input().GetAxis("Mouse X"), 0.75f);
    EXPECT_FLOAT_EQ(engine().input().GetAxis("Mouse Y"), -1.0f);
    Step();
    // Hold keeps the device's frame in force, so its 0.25 remains while the bot's share is gone.
    EXPECT_FLOAT_EQ(engine().input().GetAxis("Mouse X"), 0.25f);
    EXPECT_FLOAT_EQ(engine().input().GetAxis("Mouse Y"), 0.0f);
}

TEST_F(BotInputTest, HeldKeysPressLikeARealKey) {
    tg::BotInput& bot = tg::InstallBotInput(engine());
    bot.SetKey(tg::Key::LeftControl, true);
    Step();
    // A reference, so the checks after later Steps read the current frame.
    const tg::InputState& in = engine().input();
    EXPECT_TRUE(in.GetButton("Fire1"));
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
    EXPECT_EQ(recorder->seen, std::vector<tg::Key>{tg::Key::LeftControl});
    // The second frame of the hold: the button is still down, but there is no new press and no new
    // event.
    Step();
    EXPECT_TRUE(in.GetButton("Fire1"));
    EXPECT_FALSE(in.GetButtonDown("Fire1"));
    EXPECT_TRUE(recorder->seen.empty());
    bot.SetKey(tg::Key::LeftControl, false);
    Step();
    EXPECT_FALSE(in.GetButton("Fire1"));
    EXPECT_TRUE(in.GetButtonUp("Fire1"));
}

TEST_F(BotInputTest, AKeyTheDeviceHoldsRaisesNoSecondEvent) {
    tg::BotInput& bot = tg::InstallBotInput(engine());
    tg::InputFrame f;
    f.keys = {tg::Key::R};
    input().Hold(f);
    // Both sources press R in the same frame, which must come out as one press with one event.
    bot.SetKey(tg::Key::R, true);
    Step();
    EXPECT_EQ(recorder->seen, std::vector<tg::Key>{tg::Key::R});
    EXPECT_TRUE(engine().input().GetKeyDown(tg::Key::R));
}

}  // namespace
}  // namespace game::testing
