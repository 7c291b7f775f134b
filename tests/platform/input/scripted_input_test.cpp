/*
 * Drives an Engine from a scripted input backend: a pushed InputFrame lasts for one Step, while a
 * held one goes on into the following steps. A frame lists just what is down, and presses and
 * releases follow from how it differs from the frame before.
 */
#include "platform/input/scripted_input.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace tg {
namespace {

TEST(ScriptedInput, KeysButtonsAxesAndTouchesFollowTheScript) {
    auto backend = std::make_unique<ScriptedInput>();
    // Taken before the move below, which leaves backend empty; the test feeds frames through this
    // pointer while the engine runs.
    ScriptedInput* script = backend.get();
    EngineOptions o;
    o.input = std::move(backend);
    Engine e(std::move(o));
    InputFrame f1;
    f1.keys = {Key::R, Key::Mouse0};
    f1.axes["Mouse X"] = 1.0f;
    f1.touches.push_back({3, {100, 50}, {}, 0, 1, TouchPhase::Began});
    script->Push(f1);
    InputFrame f2;
    // R is left out, so it reads as released; Mouse0 stays, so Fire1 is held without a new press.
    f2.keys = {Key::Mouse0};
    script->Push(f2);

    e.Step(1.0f / 60);
    const InputState& in = e.input();
    EXPECT_TRUE(in.GetKeyDown(Key::R));
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("No Such Axis"), 0.0f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_TRUE(in.anyKeyDown());

    e.Step(1.0f / 60);
    EXPECT_TRUE(in.GetKeyUp(Key::R));
    EXPECT_TRUE(in.GetButton("Fire1"));
    EXPECT_FALSE(in.GetButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(in.touchCount(), 0);

    // A held finger that does not move reads Stationary after its first frame.
    InputFrame hold;
    hold.touches.push_back({1, {10, 10}, {}, 0, 1, TouchPhase::Began});
    script->Hold(hold);
    e.Step(1.0f / 60);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetButtonUp("Fire1"));
    e.Step(1.0f / 60);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(in.GetButtonUp("Fire1"));
}

}  // namespace
}  // namespace tg
