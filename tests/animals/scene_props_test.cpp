/*
 * Checks small scene components one at a time: spinners, a grenade, water, a timed effect, a
 * scripted flight and camera-facing signs. Each test builds its objects in an otherwise simple
 * scene, sets public fields, advances frames with Step and then reads transforms, materials or
 * counters. Input is scripted: Tap queues key frames that later steps use up. Where motion or life
 * time depends on the clock, the tests vary the frame time or set the time scale to zero to
 * separate game time from frame count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "animals/animation_script.h"
#include "animals/look_at.h"
#include "animals/particle_setting.h"
#include "animals/spinners.h"
#include "animals/water.h"
#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/physics/collision.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/template_ref.h"

namespace game {
namespace {

class ScenePropsTest : public testing::GameFixture {
protected:
    // A key pressed for one frame and released in the next.
    void Tap() {
        // Tap only queues the two frames, so callers step twice for it to play out. The empty
        // second frame releases the key, letting the next Tap count as a new press.
        tg::InputFrame down;
        down.keys = {tg::Key::Space};
        input().Push(down);
        input().Push({});
    }
};

TEST_F(ScenePropsTest, SpinnersTurnByRateTimesFrameTimeAndStandStillAtTimeScaleZero) {
    auto* windmill = Make("Windmill")->AddComponent<Rotate>();
    windmill->rotSpeed = 90.0f;
    // No rate is set here: the 35 degrees expected after half a second rest on the component's own
    // default, 70 degrees a second.
    auto* duck = Make("Duck")->AddComponent<duck_falingg>();
    for (float dt : {1.0f / 60, 1.0f / 10}) {
        // Both start again from no rotation, so the angles of one frame time don't add to those of
        // the next.
        windmill->transform()->SetRotation(tg::Quaternion::identity());
        duck->transform()->SetRotation(tg::Quaternion::identity());
        // Rounded, because a quotient a hair under 5 or 30 would lose a whole frame if cut off.
        const int frames = static_cast<int>(std::lround(0.5f / dt));
        Step(frames, dt);
        // Half a second: 45 degrees about the downward axis, 35 about the forward axis.
        EXPECT_NEAR(tg::Quaternion::Angle(windmill->transform()->rotation(),
                                          tg::Quaternion::AngleAxis(45.0f, tg::Vector3::down())), 0.0f, 0.5f);
        EXPECT_NEAR(tg::Quaternion::Angle(duck->transform()->rotation(),
                                          tg::Quaternion::AngleAxis(35.0f, tg::Vector3::forward())), 0.0f, 0.5f);
    }
    time().timeScale = 0.0f;
    const tg::Quaternion held = windmill->transform()->rotation();
    // Frames still run but carry no game time, so a turn by a fixed amount per frame would show
    // here.
    Step(30);
    EXPECT_EQ(tg::Quaternion::Angle(windmill->transform()->rotation(), held), 0.0f);
}

TEST_F(ScenePropsTest, AGrenadeWithoutContactPointsStaysWhole) {
    tg::GameObject* obj = Make("Grenade");
    auto* grenade = obj->AddComponent<RotateGrenade>();
    tg::Collision touch;  // a pair reported without points
    // Calls the handler directly with an empty contact list, so no physics is needed; the handler
    // has no first contact to take a position from.
    grenade->OnCollisionEnter(touch);
    // A frame passes before the lookup, so that a removal asked for in the handler would have
    // taken effect.
    Step();
    EXPECT_TRUE(engine().Find("Grenade"));
}

TEST_F(ScenePropsTest, ChangeWaterShowsTheNextWaterOnEachTapAndShrugsOffAnEmptyList) {
    auto* changer = Make("Pond")->AddComponent<ChangeWater>();
    tg::GameObject* waters[3] = {Make("w0"), Make("w1"), Make("w2")};
    for (auto* w : waters) changer->waters.push_back(w);
    Step();
    int shown[4];
    for (int& s : shown) {
        Tap();
        Step();
        Step();
        // -1 stands for no water shown and 99 for more than one, so a result of 0 to 2 also proves
        // that the others are hidden.
        s = -1;
        for (int i = 0; i < 3; ++i)
            if (waters[i]->activeSelf()) s = (s == -1) ? i : 99;
    }
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 2);
    // The third tap wraps from the last water back to the first.
    EXPECT_EQ(shown[2], 0);
    EXPECT_EQ(shown[3], 1);
    time().timeScale = 0.0f;  // taps still count while time stands still
    Tap();
    Step(2);
    EXPECT_TRUE(waters[2]->activeSelf());

    auto* empty = Make("Dry pond")->AddComponent<ChangeWater>();
    Tap();
    Step(2);
    // With no waters to step through, the index has to stay at 0 even though the key was pressed.
    EXPECT_EQ(empty->currentIndex, 0);
}

TEST_F(ScenePropsTest, WaterMovementPingPongsItsOffsetOverTheGameClock) {
    tg::GameObject* obj = Make("River");
    auto* renderer = obj->AddComponent<tg::MeshRenderer>();
    renderer->material.color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* water = obj->AddComponent<WaterMovement>();
    water->speed = 10.0f;
    Step(60);
    // The expected value follows the clock as it reads now. The wave climbs to 100 and falls back,
    // so at 1 s it would be 10 and the offset 0.15 * 10 = 1.5.
    const float p = tg::Mathf::PingPong(time().time * 10.0f, 100.0f);
    EXPECT_NEAR(renderer->material.mainTextureOffset.x, 0.15f * p, 1e-4f);
    // The component sets the opacity itself, down from 1, while the blue given above stays as it
    // was.
    EXPECT_FLOAT_EQ(renderer->material.color.a, 0.5f);
    EXPECT_FLOAT_EQ(renderer->material.color.b, 0.6f);
    EXPECT_FLOAT_EQ(renderer->material.mainTextureScale.x, 3.0f);
}

TEST_F(ScenePropsTest, AParticleSettingLivesItsLifeTimeInGameTimeAndLeavesItsEndEffect) {
    tg::GameObject* end = Make("Smoke");
    // The template is switched off, and its copies take that over, which the counts at the end
    // rely on.
    end->SetActive(false);
    struct Case {
        float lifeTime, dt;
    };
    for (Case c : {Case{0.0f, 1.0f / 60}, Case{1.0f, 1.0f / 60}, Case{1.0f, 1.0f / 10}}) {
        tg::GameObject* obj = Make("Flash");
        auto* light = obj->AddComponent<tg::Light>();
        light->intensity = 2.0f;
        auto* fx = obj->AddComponent<ParticleSetting>();
        fx->LifeTime = c.lifeTime;
        fx->RandomRotation = true;
        fx->PositionOffset = {0, 1, 0};
        fx->SpawnEnd.object = end;
        int frames = 0;
        float lived = 0.0f;
        // Ends when the effect has removed itself; the frame limit keeps one that never does from
        // hanging the test.
        while (engine().Find("Flash") && frames < 1000) {
            Step(1, c.dt);
            // `obj` may be read only while the object still exists, so it is looked up again after
            // the step.
            if (frames == 0 && engine().Find("Flash")) {  // a life time of 0 ends it in its first frame
                // Normalising leaves x unchanged when the quaternion has unit length, so this
                // holds whichever random rotation was drawn.
                EXPECT_NEAR(obj->transform()->rotation().normalized().x, obj->transform()->rotation().x, 1e-5f);
                EXPECT_FLOAT_EQ(obj->transform()->position().y, 1.0f);
            }
            ++frames;
            lived += c.dt;
        }
        if (c.lifeTime == 0.0f) {
            EXPECT_EQ(frames, 1);
        }
        else EXPECT_NEAR(lived, c.lifeTime, c.dt + 1e-4f) << "dt=" << c.dt;
    }
    int copies = 0;
    for (tg::GameObject* o : engine().AllObjects())
        if (o->name() == "Smoke" && o->activeSelf()) ++copies;
    EXPECT_EQ(copies, 0);  // the copies keep the template's inactive state
    // Inactive objects count here too: one template plus one copy from each of the three cases
    // makes 4.
    int all = 0;
    for (tg::GameObject* o : engine().AllObjects())
        if (o->name() == "Smoke") ++all;
    EXPECT_EQ(all, 4);  // the template and one end effect per flash
}

TEST_F(ScenePropsTest, AnAnimationScriptWhoseFirstTargetIsItsStartTurnsToTheSecondLegAtOnce) {
    tg::GameObject* bird = Make("Bird");
    tg::GameObject* perch = Make("Perch");
    perch->transform()->SetPosition({0, 0, 3});
    auto* script = bird->AddComponent<animationScript>();
    // Start is left at the origin, where the bird also stands, so the first leg has no length.
    script->target = Make("Start");
    script->target2 = perch;
    script->speed = 2.0f;
    Step();
    EXPECT_EQ(script->counter, 2);
    // The same frame that finishes the first leg already moves the bird on: 2 m/s for 1/60 s is
    // about 0.033 m.
    EXPECT_NEAR(bird->transform()->position().z, 2.0f / 60, 1e-4f);
    // The 3 m leg takes 1.5 s at 2 m/s, around 90 frames, well within the 200 allowed.
    StepUntil([&] { return script->counter >= 3; }, 200);
    EXPECT_TRUE(bird->transform()->position() == perch->transform()->position());
    StepUntil([&] { return script->counter == 4; }, 120);
    EXPECT_EQ(script->counter, 4);  // the flutter a second after perching
}

TEST_F(ScenePropsTest, LookAtCameraFacesTheMainCameraOnceOrEveryFrame) {
    tg::GameObject* camObj = Make("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<tg::Camera>();
    // The camera is in place before the sign is made, since a sign that looks only once gets no
    // second chance to find it.
    camObj->transform()->SetPosition({0, 0, 10});
    auto* once = Make("Sign")->AddComponent<LookAtCamera>();
    once->lookOnlyOnAwake = true;
    auto* always = Make("Flag")->AddComponent<LookAtCamera>();
    Step();
    // Moves the camera a quarter turn round the origin: the sign must keep facing +z, while the
    // flag must swing to +x.
    camObj->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(tg::Vector3::Angle(once->transform()->forward(), tg::Vector3::forward()), 0.0f, 0.1f);
    EXPECT_NEAR(tg::Vector3::Angle(always->transform()->forward(), tg::Vector3::right()), 0.0f, 0.1f);
}

}  // namespace
}  // namespace game
