/*
 * Steps four camera behaviours through a GameFixture scene: an intro that hands over to the
 * playing camera, a shake, a camera circling its target and a free-flying camera. A test makes its
 * objects, wires public fields, queues input and then steps; the checks read the state the last
 * step left. Timed suites run at 10 and 60 frames per second with a matching step length, so
 * behaviour tied to the frame count instead of the clock shows up.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "player/camera_rotate.h"
#include "player/camera_shake.h"
#include "player/free_camera.h"
#include "player/fps_input_controller.h"
#include "player/switch_cam.h"

namespace game::testing {
namespace {

using tg::Quaternion;
using tg::Vector3;

struct FrameCase {
    float fps;
};
// gtest allows only letters, digits and underscores in this suffix. The cast turns 10.0f into
// "10fps", where to_string on the float itself would put in a dot.
std::string FpsName(const ::testing::TestParamInfo<FrameCase>& info) {
    return std::to_string(static_cast<int>(info.param.fps)) + "fps";
}
const auto kFrameRates = ::testing::Values(FrameCase{10}, FrameCase{60});

// --- SwitchCam ---------------------------------------------------------------------------------------------

class SwitchCamTest : public GameFixture {
protected:
    // Nothing here switches an object off, so the state that ExpectIntro(true) looks for has to
    // come from the component itself. All four references are set before the first step.
    SwitchCam* MakeIntro() {
        intro = Make("IntroCam");
        playing = Make("PlayerCam");
        controls = Make("Controls");
        timer = Make("Timer");
        auto* s = Make("Switch")->AddComponent<SwitchCam>();
        s->cam1 = intro;
        s->cam2 = playing;
        s->script = controls;
        s->Timer = timer;
        return s;
    }
    // The intro is active exactly when the other three are not, so a half-made switch fails for
    // either argument.
    void ExpectIntro(bool on) {
        EXPECT_EQ(intro->activeSelf(), on);
        EXPECT_EQ(playing->activeSelf(), !on);
        EXPECT_EQ(controls->activeSelf(), !on);
        EXPECT_EQ(timer->activeSelf(), !on);
    }
    tg::GameObject *intro = nullptr, *playing = nullptr, *controls = nullptr, *timer = nullptr;
};

class SwitchCamTimeTest : public SwitchCamTest, public ::testing::WithParamInterface<FrameCase> {};

// The 1e-4 margin keeps rounding in the summed clock from costing an extra frame. At 10 fps the
// first loop ends after about 149 steps and the second after one more.
TEST_P(SwitchCamTimeTest, TheIntroShowsFifteenSecondsThenThePlayingCameraAndControls) {
    const float dt = 1.0f / GetParam().fps;
    MakeIntro();
    Step(1, dt);  // the first frame: the intro starts
    const float start = time().time;
    while (time().time - start < 14.9f - 1e-4f) Step(1, dt);
    ExpectIntro(true);
    while (time().time - start < 15.0f - 1e-4f) Step(1, dt);
    Step(1, dt);  // the delayed call runs after the frame's updates
    ExpectIntro(false);
}

INSTANTIATE_TEST_SUITE_P(Fps, SwitchCamTimeTest, kFrameRates, FpsName);

// The switch is made once: turning the controls and the timer off later (an end screen) stays so.
TEST_F(SwitchCamTest, TheSwitchIsMadeOnceAndNeverRepeats) {
    // At 1/60 s a frame, 960 frames are 16 s, just past the switch, and the next 2400 are 40 s,
    // room for two more switches if the call repeated.
    SwitchCam* s = MakeIntro();
    Step(60 * 16);
    ExpectIntro(false);
    controls->SetActive(false);
    timer->SetActive(false);
    Step(60 * 40);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(timer->activeSelf());
    EXPECT_FALSE(s->IsInvoking("change"));
}

struct TapCase {
    const char* name;
    tg::InputFrame frame;
};
class SwitchCamTapTest : public SwitchCamTest, public ::testing::WithParamInterface<TapCase> {};

// About one second in, the intro still has 14 s to go, so only the pushed input can end it. The
// pending call must be gone too, or it would run later and turn the controls and timer on again.
TEST_P(SwitchCamTapTest, ATapSkipsTheIntro) {
    SwitchCam* s = MakeIntro();
    Step(60);
    ExpectIntro(true);
    input().Push(GetParam().frame);
    Step();
    ExpectIntro(false);
    EXPECT_FALSE(s->IsInvoking("change"));
}

tg::InputFrame Touching() {
    tg::InputFrame f;
    tg::Touch t;
    t.phase = tg::TouchPhase::Began;
    t.position = {400, 300};
    f.touches.push_back(t);
    return f;
}
tg::InputFrame Holding(tg::Key k) {
    tg::InputFrame f;
    f.keys.push_back(k);
    return f;
}

INSTANTIATE_TEST_SUITE_P(Taps, SwitchCamTapTest,
                         ::testing::Values(TapCase{"Touch", Touching()}, TapCase{"Click", Holding(tg::Key::Mouse0)},
                                           TapCase{"Key", Holding(tg::Key::Space)}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- CameraShake -------------------------------------------------------------------------------------------

class CameraShakeTest : public GameFixture, public ::testing::WithParamInterface<FrameCase> {};

// Only the first of the six Shake calls starts from rest. The others come one frame after the
// last, well inside a shake of about 0.83 s, so a restart that saved the jolted pose as its base
// would end away from pos.
TEST_P(CameraShakeTest, AShakeJoltsThePoseThenPutsItBackExactlyEvenWhenRestarted) {
    const float dt = 1.0f / GetParam().fps;
    tg::GameObject* cam = Make("StyleCam");
    const Vector3 pos{3, 4, 5};
    const Quaternion rot = Quaternion::Euler(10, 40, 0);
    cam->transform()->SetPositionAndRotation(pos, rot);
    auto* shake = cam->AddComponent<CameraShake>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        shake->Shake();
        Step(1, dt);
        EXPECT_GT(Vector3::Distance(cam->transform()->position(), pos), 0.0f);
        const Quaternion q = cam->transform()->rotation();
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        EXPECT_LE(Vector3::Distance(cam->transform()->position(), pos), 0.01f + 1e-6f);
        shake->Shake();  // restarted during the shake: keeps the first pose
        Step(1, dt);
    }
    const float start = time().time;
    ASSERT_TRUE(StepUntil([&] { return !shake->shaking(); }, 600, dt));
    EXPECT_NEAR(time().time - start, 50.0f / 60.0f, dt + 1e-4f);  // about 50 frames of 1/60 s
    EXPECT_EQ(cam->transform()->position(), pos);
    EXPECT_LT(Quaternion::Angle(cam->transform()->rotation(), rot), 1e-3f);
}

// At 10 fps the 30 paused frames would cover 3 s, longer than a whole shake, so one running on
// real time would be over. The position must match exactly: a paused frame may not draw a new
// offset either.
TEST_P(CameraShakeTest, APauseHoldsTheShake) {
    const float dt = 1.0f / GetParam().fps;
    tg::GameObject* cam = Make("StyleCam");
    auto* shake = cam->AddComponent<CameraShake>();
    shake->Shake();
    Step(1, dt);
    time().timeScale = 0.0f;
    const float left = shake->shake_intensity;
    const Vector3 at = cam->transform()->position();
    Step(30, dt);
    EXPECT_EQ(shake->shake_intensity, left);
    EXPECT_EQ(cam->transform()->position(), at);
}

INSTANTIATE_TEST_SUITE_P(Fps, CameraShakeTest, kFrameRates, FpsName);

// --- Camera_Rotate -----------------------------------------------------------------------------------------

struct RotateCase {
    int speed;
    float fps;
};
class CameraRotateTest : public GameFixture, public ::testing::WithParamInterface<RotateCase> {};

// The path bends round the target. With speed 2 at distance 10, one second turns about 0.2 rad and
// the straight distance is 2 x 10 x sin(0.1) = 1.997, well within the tolerance of 0.3.
TEST_P(CameraRotateTest, LooksAtTheTargetWhileCirclingSideways) {
    const float dt = 1.0f / GetParam().fps;
    tg::GameObject* target = Make("Target");
    target->transform()->SetPosition({0, 0, 10});
    tg::GameObject* cam = Make("Showcase");
    auto* r = cam->AddComponent<Camera_Rotate>();
    r->target = target;
    r->speed = GetParam().speed;
    Step(static_cast<int>(GetParam().fps), dt);  // one second
    const Vector3 at = cam->transform()->position();
    // Moved by speed world units per second, to the side; still facing the target after the next look.
    EXPECT_NEAR(Vector3::Distance(at, {0, 0, 0}), static_cast<float>(GetParam().speed), 0.3f);
    if (GetParam().speed == 0) {
        EXPECT_EQ(at, Vector3(0, 0, 0));
    }
    // Taken before the extra step, which moves the camera again. A dot product of 0.99 allows
    // about 8 degrees, while a step of 0.2 units at distance 10 shifts the direction by about 1.
    const Vector3 toTarget = (target->transform()->position() - at).normalized();
    Step(1, dt);
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), toTarget), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CameraRotateTest,
                         ::testing::Values(RotateCase{0, 60}, RotateCase{2, 60}, RotateCase{2, 10}),
                         [](const auto& info) {
                             return "speed" + std::to_string(info.param.speed) + "_" +
                                    std::to_string(static_cast<int>(info.param.fps)) + "fps";
                         });

// --- FreeCamera --------------------------------------------------------------------------------------------

class FreeCameraTest : public GameFixture, public ::testing::WithParamInterface<FrameCase> {
protected:
    // FreeCamera gets no references here, so it has to find the player's camera and input
    // controller by itself. Its own camera starts disabled so that switching it on can be seen.
    void SetUp() override {
        GameFixture::SetUp();
        tg::GameObject* player = Make("Player");
        input_ = player->AddComponent<FPSInputController>();
        playerCamera = Make("FPSCamera", player)->AddComponent<tg::Camera>();
        free = Make("FreeCam");
        freeCamera = free->AddComponent<tg::Camera>();
        freeCamera->enabled = false;
        component = free->AddComponent<FreeCamera>();
    }
    // The empty frame is the release; without it a second Press could look like the key still
    // held. Callers step two frames to use up both.
    void Press(tg::Key k) {
        input().Push(Holding(k));
        input().Push({});
    }
    tg::Ref<FPSInputController> input_;
    tg::Ref<tg::Camera> playerCamera, freeCamera;
    tg::GameObject* free = nullptr;
    FreeCamera* component = nullptr;
};

TEST_P(FreeCameraTest, OffUntilItsKeyThenFliesAtItsSpeedAndGivesTheScreenBack) {
    const float dt = 1.0f / GetParam().fps;
    const int second = static_cast<int>(GetParam().fps);
    tg::InputFrame forward;
    forward.axes["Vertical"] = 1.0f;
    input().Hold(forward);
    Step(second, dt);
    EXPECT_EQ(free->transform()->position(), Vector3(0, 0, 0));  // off by default
    EXPECT_TRUE(playerCamera->enabled);

    input().Clear();
    Press(tg::Key::F2);
    Step(2, dt);
    ASSERT_TRUE(component->on());
    EXPECT_TRUE(freeCamera->enabled);
    EXPECT_FALSE(playerCamera->enabled);
    EXPECT_FALSE(input_->enabled);
    // Read after the toggle, so flight is counted from here. One second at 10 units per second
    // gives 10; the next, with shift held, adds 20, so the total from the same point is 30.
    const Vector3 from = free->transform()->position();
    input().Hold(forward);
    Step(second, dt);
    EXPECT_NEAR(free->transform()->position().z - from.z, 10.0f, 0.01f);
    forward.keys.push_back(tg::Key::LeftShift);
    input().Hold(forward);
    Step(second, dt);
    EXPECT_NEAR(free->transform()->position().z - from.z, 30.0f, 0.2f);

    input().Clear();
    Press(tg::Key::F2);
    Step(2, dt);
    EXPECT_FALSE(component->on());
    EXPECT_FALSE(freeCamera->enabled);
    EXPECT_TRUE(playerCamera->enabled);
    EXPECT_TRUE(input_->enabled);
}

INSTANTIATE_TEST_SUITE_P(Fps, FreeCameraTest, kFrameRates, FpsName);

}  // namespace
}  // namespace game::testing
