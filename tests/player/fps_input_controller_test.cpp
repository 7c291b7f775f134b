/*
 * Feeds scripted touches, mouse motion and keys to a rifle rig and checks what reaches the gun,
 * the look controller, the motor and the GUI draw list. Build comes first in a test: it wires the
 * rig and runs the opening frames, after which each pushed frame is used up by one step. The
 * attack, slider and touchSeen flags, the zoom step and the pause flag are static, so they belong
 * to no single rig and tests set or check them directly.
 */
#include "player/fps_input_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game_fixture.h"
#include "platform/app/screen.h"
#include "platform/gui/gui_system.h"
#include "platform/physics/character_motor.h"
#include "rifle_rig.h"

namespace game {
namespace {

using testing::RifleRig;
using testing::RifleRigOptions;

// Screen 1280 x 720. Zones: aim over the upper 74 %, fire in the bottom-right box, zoom in the bottom-left
// box, the stick in a box of its own.
class InputTest : public testing::GameFixture {
protected:
    // The zones are complete before the first step. Their position names do not match the places
    // seen in GUI coordinates: TopRight is the fire zone that holds kFire, low on the right. Each
    // zone gets a texture of its own so that Drawn can tell them apart, and zero gravity keeps the
    // body from falling without a floor.
    void Build(int gunSelect = 2) {
        RifleRigOptions o;
        o.gunSelect = gunSelect;
        o.withInput = true;
        engine().BeginConstruction();
        rig = testing::BuildRifleRig(engine(), o);
        motor = rig.body->AddComponent<tg::CharacterMotor>();
        motor->gravity = 0.0f;
        FPSInputController& in = *rig.input;
        in.touchAim.Position = TouchPosition::BottomRight;
        in.touchShoot.Position = TouchPosition::TopRight;
        in.touchZoom.Position = TouchPosition::MiddleRight;
        in.touchMove.AreaTouch = {300, 560, 200, 150};
        for (TouchScreenVal* z : {&in.touchMove, &in.touchAim, &in.touchShoot, &in.touchZoom})
            z->ImgBG = testing::MakeTexture(4, 4);
        engine().EndConstruction();
        Step(20);  // past the first FireRate of the clock
    }
    // Takes a point with y down, as the GUI has it, and turns it into a touch with y up: kFire at
    // 620 becomes 100.
    static tg::Touch Finger(int id, tg::Vector2 gui, tg::TouchPhase phase) {
        tg::Touch t;
        t.fingerId = id;
        t.position = {gui.x, 720.0f - gui.y};
        t.phase = phase;
        return t;
    }
    static tg::InputFrame Touching(std::vector<tg::Touch> touches) {
        tg::InputFrame f;
        f.touches = std::move(touches);
        return f;
    }
    // One frame with exactly this input.
    void Frame(tg::InputFrame f) {
        input().Push(std::move(f));
        Step();
    }
    // Looks at the last list drawn, so the answer is about the frame just stepped.
    bool Drawn(const TouchScreenVal& zone) const {
        for (const auto& item : tg::LastGuiDrawList(const_cast<InputTest*>(this)->engine())->items)
            if (item.texture == zone.ImgBG.get()) return true;
        return false;
    }
    static constexpr tg::Vector2 kFire{1150, 620};
    static constexpr tg::Vector2 kZoom{100, 600};
    RifleRig rig;
    tg::CharacterMotor* motor = nullptr;
};

// The flags are raised before Build, because the first run happens inside it and has to clear what
// an earlier level left in them.
TEST_F(InputTest, FirstRunClearsTheFlagsAndUncapsTheFrameRate) {
    FPSInputController::attack = true;
    FPSInputController::slider = true;
    Build();
    EXPECT_FALSE(FPSInputController::attack);
    EXPECT_FALSE(FPSInputController::slider);
    EXPECT_EQ(tg::TargetFrameRate(engine()), 3000);
    EXPECT_TRUE(tg::CursorLocked(engine()));
    EXPECT_FALSE(tg::CursorVisible(engine()));
}

// A change of timefire marks a shot, and the bullet count confirms that each one was real. The
// finger never lifts, yet shots go on, at least 0.2 s apart and at most a frame and a half later
// than that.
TEST_F(InputTest, StillFingerOnTheFireZoneFiresEveryTimeTheGunIsReady) {
    Build(0);
    rig.gun->SemiAuto = true;
    input().Hold(Touching({Finger(0, kFire, tg::TouchPhase::Began)}));  // then stationary
    std::vector<float> shots;
    for (int i = 0; i < 90; ++i) {
        const float before = rig.gun->timefire;
        Step();
        if (rig.gun->timefire != before) shots.push_back(rig.gun->timefire);
    }
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(rig.Bullets(), static_cast<int>(shots.size()));
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.2f - 1e-4f);
        EXPECT_LT(shots[i] - shots[i - 1], 0.2f + 1.5f * kFrame);  // the first ready frame
    }
}

// The offset runs from 0 to 4 pixels, so the finger moves every frame but stays in the zone. The
// 59 frames last far longer than the 0.2 s between shots, so readiness is not what holds the gun
// back.
TEST_F(InputTest, FingerSlidingOnTheFireZoneDoesNotFire) {
    Build(0);
    Frame(Touching({Finger(0, kFire, tg::TouchPhase::Began)}));
    EXPECT_EQ(rig.Bullets(), 1);
    for (int i = 1; i < 60; ++i)
        Frame(Touching({Finger(0, kFire + tg::Vector2(static_cast<float>(i % 5), 0), tg::TouchPhase::Moved)}));
    EXPECT_EQ(rig.Bullets(), 1);
}

// At 1/60 s a frame, the flag is still down 56 frames after the command, at 0.93 s, and up after
// 61, at 1.02 s. Lifting the finger at once does not cancel it.
TEST_F(InputTest, AlarmRisesOneSecondAfterTheFirstFireCommand) {
    Build(0);
    rig.gun->Active = false;  // the gun refuses: the alarm still goes up
    Frame(Touching({Finger(0, kFire, tg::TouchPhase::Began)}));
    Frame(Touching({}));
    Step(55);
    EXPECT_FALSE(FPSInputController::attack);
    Step(5);
    EXPECT_TRUE(FPSInputController::attack);
}

// The toggle waits for the lift, so neither the first contact nor a resting finger may change the
// zoom.
TEST_F(InputTest, ZoomTogglesWhenTheFingerLiftsInsideTheZoomZone) {
    Build(2);
    Frame(Touching({Finger(1, kZoom, tg::TouchPhase::Began)}));
    Frame(Touching({Finger(1, kZoom, tg::TouchPhase::Stationary)}));
    EXPECT_FALSE(rig.gun->Zooming);
    Frame(Touching({Finger(1, kZoom, tg::TouchPhase::Ended)}));
    EXPECT_TRUE(rig.gun->Zooming);
    EXPECT_TRUE(FPSInputController::slider);
    Step();
    EXPECT_TRUE(Drawn(rig.input->touchZoom));
}

// Every GUI pass draws the controls, the whole sequence twice: move, aim, fire (zoom with the scoped rifle).
TEST_F(InputTest, EveryGuiPassDrawsTheControlsTwiceInOrder) {
    // A fresh fixture for each gun. Only the zones' own textures are collected, so other GUI items
    // do not disturb the order; that leaves 4 x 2 = 8 entries with the scoped rifle and 3 x 2 = 6
    // without.
    for (int select : {2, 0}) {
        TearDown();
        SetUp();
        Build(select);
        FPSInputController::touchSeen = true;  // the touch controls show once the screen was touched
        const FPSInputController& in = *rig.input;
        std::vector<const tg::Texture*> once = {in.touchMove.ImgBG.get(), in.touchAim.ImgBG.get(),
                                                in.touchShoot.ImgBG.get()};
        if (select == 2) once.push_back(in.touchZoom.ImgBG.get());
        std::vector<const tg::Texture*> expected = once;
        expected.insert(expected.end(), once.begin(), once.end());
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            std::vector<const tg::Texture*> drawn;
            for (const auto& item : tg::LastGuiDrawList(engine())->items)
                if (std::find(once.begin(), once.end(), item.texture) != once.end()) drawn.push_back(item.texture);
            EXPECT_EQ(drawn, expected) << "GunSelect " << select << ", frame " << frame;
        }
    }
}

// The shot at the end shows that touches do reach this rig, so the dead zoom zone is due to the
// gun selected.
TEST_F(InputTest, WithoutTheScopedRifleTheZoomZoneDoesNothingAndIsNotDrawn) {
    for (int select : {0, 1}) {
        TearDown();
        SetUp();
        Build(select);
        Frame(Touching({Finger(1, kZoom, tg::TouchPhase::Began)}));
        Frame(Touching({Finger(1, kZoom, tg::TouchPhase::Ended)}));
        EXPECT_FALSE(rig.gun->Zooming) << select;
        EXPECT_FALSE(FPSInputController::slider);
        EXPECT_FALSE(Drawn(rig.input->touchZoom));
        EXPECT_TRUE(Drawn(rig.input->touchShoot));
        Frame(Touching({Finger(0, kFire, tg::TouchPhase::Began)}));
        EXPECT_EQ(rig.Bullets(), 1);
    }
}

TEST_F(InputTest, DraggingInTheAimZoneTurnsTheViewAndTheStickMoves) {
    // A first contact only sets the starting point, hence no motion in that frame. Then 10 and 4
    // pixels become 0.5 and 0.2, a factor of 0.05. The stick finger starts at the middle of its
    // box and goes 30 right and 40 up, a length of 50, which gives 0.6 and 0.8.
    Build();
    Frame(Touching({Finger(0, {600, 300}, tg::TouchPhase::Began), Finger(5, {400, 635}, tg::TouchPhase::Began),
                    Finger(2, {700, 300}, tg::TouchPhase::Began)}));
    EXPECT_EQ(rig.look->mouseDirection, tg::Vector2(0, 0));
    // Right by 10 and up by 4 (GUI y down); the second finger in the zone is ignored.
    Frame(Touching({Finger(0, {610, 296}, tg::TouchPhase::Moved), Finger(5, {430, 595}, tg::TouchPhase::Moved),
                    Finger(2, {900, 100}, tg::TouchPhase::Moved)}));
    EXPECT_EQ(rig.look->mouseDirection, tg::Vector2(0.5f, 0.2f));
    EXPECT_EQ(rig.look->direction, tg::Vector3(0.6f, 0, 0.8f));
}

// Mouse and key axes pass through as they are: the diagonal stays (1, 0, -1) and is not scaled to
// length 1. Shift both boosts the motor and sets the breath target to 0.
TEST_F(InputTest, MouseAndKeysDriveTheSameCommands) {
    Build(2);
    tg::InputFrame f;
    f.axes = {{"Mouse X", 0.5f}, {"Mouse Y", -0.25f}, {"Horizontal", 1.0f}, {"Vertical", -1.0f}};
    f.keys = {tg::Key::LeftShift, tg::Key::Mouse0};
    Frame(f);
    EXPECT_EQ(rig.look->mouseDirection, tg::Vector2(0.5f, -0.25f));
    EXPECT_EQ(rig.look->direction, tg::Vector3(1, 0, -1));
    EXPECT_FLOAT_EQ(motor->boostMults, 1.4f);
    EXPECT_EQ(rig.look->breathHolderValtarget, 0.0f);
    EXPECT_EQ(rig.Bullets(), 1);

    tg::InputFrame zoom;
    zoom.keys = {tg::Key::Mouse1};
    zoom.axes = {{"Mouse ScrollWheel", 0.1f}};
    Frame(zoom);
    Frame(zoom);  // held, not pressed again: no second toggle
    EXPECT_TRUE(rig.gun->Zooming);
    EXPECT_TRUE(FPSInputController::slider);
    EXPECT_FLOAT_EQ(Gun::SliderValue, 2.0f);
    // One notch down takes off a whole zoom step, from 2 to 1, whatever the small axis value
    // suggests.
    tg::InputFrame down;
    down.axes = {{"Mouse ScrollWheel", -0.1f}};
    Frame(down);
    EXPECT_FLOAT_EQ(Gun::SliderValue, 1.0f);

    // Waits until the shot's cycle is over, so that R meets a ready gun. The check below is "at
    // least", as the reload may already have moved on within the frame.
    ASSERT_TRUE(StepUntil([&] { return rig.gun->gunState == kGunReady && rig.gun->AmmoIn == 1; }, 200));
    tg::InputFrame reload;
    reload.keys = {tg::Key::R};
    Frame(reload);
    EXPECT_GE(rig.gun->gunState, kGunReloadWanted);
}

TEST_F(InputTest, PausedInputDoesNothingAndDrawsNothing) {
    Build(2);
    tg::InputFrame turning;
    turning.axes = {{"Mouse X", 1.0f}, {"Horizontal", 1.0f}};
    Frame(turning);
    rig.look->breathHolderValtarget = 1.0f;
    ScoreShared::isPausee = true;
    // The look step still runs under this pause: the motion of the frame before must not keep turning it.
    Frame(turning);
    // Read after the first paused frame; the ten that follow must add nothing to it.
    const float heldYaw = rig.look->rotationXtemp;
    Step(10);
    EXPECT_EQ(rig.look->rotationXtemp, heldYaw);
    EXPECT_EQ(rig.look->direction, tg::Vector3(0, 0, 0));
    tg::InputFrame f;
    f.axes = {{"Mouse X", 1.0f}};
    f.keys = {tg::Key::Mouse0, tg::Key::Mouse1, tg::Key::R};
    Frame(f);
    EXPECT_EQ(rig.look->mouseDirection, tg::Vector2(0, 0));
    EXPECT_EQ(rig.look->breathHolderValtarget, 1.0f);
    EXPECT_EQ(rig.Bullets(), 0);
    EXPECT_FALSE(rig.gun->Zooming);
    EXPECT_FALSE(Drawn(rig.input->touchShoot));
    // 70 frames are longer than the one second between a fire command and the alarm, so a click
    // taken during the pause would show here.
    Step(70);
    EXPECT_FALSE(FPSInputController::attack);
    // Taps on the score display's panel neither fire nor aim.
    Frame(Touching({Finger(0, kFire, tg::TouchPhase::Began), Finger(2, {600, 300}, tg::TouchPhase::Began)}));
    Frame(Touching({Finger(0, kFire, tg::TouchPhase::Ended), Finger(2, {640, 280}, tg::TouchPhase::Moved)}));
    EXPECT_EQ(rig.Bullets(), 0);
    EXPECT_EQ(rig.look->mouseDirection, tg::Vector2(0, 0));
    EXPECT_EQ(rig.look->rotationXtemp, heldYaw);
}

TEST_F(InputTest, ZoomSliderShowsWhileTheScopeIsUpAndWritesTheZoomStep) {
    Build(2);
    Frame(Touching({Finger(1, kZoom, tg::TouchPhase::Began)}));
    Frame(Touching({Finger(1, kZoom, tg::TouchPhase::Ended)}));
    // A value between two steps: drawing the slider without a press must leave it as it is.
    Gun::SliderValue = 1.5f;
    Step();
    const tg::GuiDrawItem* slider = nullptr;
    for (const auto& item : tg::LastGuiDrawList(engine())->items)
        if (item.widget == tg::GuiWidget::VerticalSlider) slider = &item;
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->rect, tg::Rect(32, 288, 256, 252));
    EXPECT_FLOAT_EQ(Gun::SliderValue, 1.5f);
    // A press on the slider's top end selects step 3.
    tg::InputFrame press;
    // The slider spans y 288 to 540 in the GUI, so y 289 is one pixel inside its top, and x 160 is
    // its middle, 32 + 256 / 2. Mouse positions have y up, hence the subtraction from 720.
    press.mousePosition = {160, 720 - 289};
    press.keys = {tg::Key::Mouse0};
    ScoreShared::isPausee = false;
    rig.gun->Active = false;  // keep the left button from firing a shot that is not under test
    Frame(press);
    Frame(press);
    EXPECT_GT(Gun::SliderValue, 2.5f);

    rig.gun->Active = true;
    rig.gun->Zoom();  // scope down: the rifle hides the slider
    Step(2);
    EXPECT_FALSE(FPSInputController::slider);
    for (const auto& item : tg::LastGuiDrawList(engine())->items)
        EXPECT_NE(item.widget, tg::GuiWidget::VerticalSlider);
}

}  // namespace
}  // namespace game
