/*
 * Drives a rifle frame by frame and checks its shot cycle, reload, scope, sounds, overlays and
 * put-away behaviour. A test calls Build, then calls the gun directly, lets Step or StepUntil
 * advance its states, and reads the result from the gun, the look controller, the cameras or the
 * GUI draw list. A bolt-action shot goes from ready through cooling and bolt back to ready;
 * running dry leads through reload-wanted and reloading instead. Tests that loop over whole
 * scenarios call SetUp and TearDown themselves, and end with SetUp so that the framework's closing
 * TearDown has a live fixture.
 */
#include "player/gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "game_fixture.h"
#include "platform/gui/gui_system.h"
#include "rifle_rig.h"

namespace game {
namespace {

using testing::BuildRifleRig;
using testing::RifleRig;
using testing::RifleRigOptions;

// The rig is usable only after Build, and each Build replaces it, so pointers taken from an
// earlier rig must not be kept.
class GunTest : public testing::GameFixture {
protected:
    void Build(RifleRigOptions o = {}) {
        rig = BuildRifleRig(engine(), o);
        Step(20);  // past the first FireRate of the clock
    }
    // Calls Shoot every frame until `done` or `maxFrames`; true if done.
    template <class F> bool HoldFire(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            // The condition is tested before the shot, so once it holds no further round is fired;
            // callers count on this to find the chambered round still there.
            if (done()) return true;
            rig.gun->Shoot();
            Step();
        }
        // The last allowed frame may have met the condition, so it is tested once more after the
        // loop.
        return done();
    }
    RifleRig rig;
};

// The fire rate must lie between the two waits: 6 frames (0.1 s) are too few, 6 + 7 = 13 frames
// (0.217 s) are enough. In semi-automatic mode the clip drops at the shot itself, so 30 becomes 29
// at once and the refused shot leaves it there.
TEST_F(GunTest, ShotsCloserThanTheFireRateAreIgnored) {
    Build();
    rig.gun->SemiAuto = true;
    rig.gun->Shoot();
    EXPECT_EQ(rig.gun->Clip, 29);
    Step(6);  // 0.1 s
    rig.gun->Shoot();
    EXPECT_EQ(rig.gun->Clip, 29);
    Step(7);  // 0.217 s after the first shot
    rig.gun->Shoot();
    EXPECT_EQ(rig.gun->Clip, 28);
    EXPECT_EQ(rig.Bullets(), 2);
}

// The fire rate is strictly after: a shot exactly one fire rate after the last is refused.
TEST_F(GunTest, AShotExactlyOneFireRateAfterTheLastIsRefused) {
    Build();
    rig.gun->SemiAuto = true;
    rig.gun->FireRate = 0.0f;
    rig.gun->timefire = time().time;  // "the last shot" was now: now is not past it
    rig.gun->Shoot();
    EXPECT_EQ(rig.Bullets(), 0);
    EXPECT_EQ(rig.gun->Clip, 30);
    // One frame moves the clock past the stored time, which is enough with a fire rate of zero.
    Step();
    rig.gun->Shoot();
    EXPECT_EQ(rig.Bullets(), 1);
}

// A semi-automatic shot with an empty clip still fires, keeps the chamber full and asks for a reload.
TEST_F(GunTest, ASemiAutomaticShotWithAnEmptyClipKeepsTheChamberAndAsksForAReload) {
    Build();
    rig.gun->SemiAuto = true;
    rig.gun->Clip = 0;
    rig.gun->Shoot();
    EXPECT_EQ(rig.Bullets(), 1);
    EXPECT_EQ(rig.Shells(), 1);
    EXPECT_EQ(rig.gun->AmmoIn, 1);
    EXPECT_EQ(rig.gun->Clip, 0);
    EXPECT_EQ(rig.gun->gunState, kGunReloadWanted);
}

// Follows one bolt-action shot through its whole cycle. The shot empties the chamber and leaves
// the clip at 30; the clip gives up its round only when the bolt starts, and the chamber counts as
// full only near the end of the bolt clip.
TEST_F(GunTest, BoltActionShotCoolsThenWorksTheBoltByTheClipsNormalisedTime) {
    Build();
    // Silent samples are enough here, as the test only asks whether the source is playing one
    // frame later.
    auto shot = std::make_shared<tg::AudioClip>();
    shot->samples.assign(44100, 0.0f);
    rig.gun->SoundGunFire = {shot, "@test/shot"};
    rig.gun->Shoot();
    const float shotAt = rig.gun->timefire;
    EXPECT_EQ(rig.gun->gunState, kGunCooling);
    EXPECT_EQ(rig.gun->AmmoIn, 0);
    EXPECT_EQ(rig.gun->Clip, 30);
    EXPECT_FLOAT_EQ(rig.look->stunY, 10.0f);
    EXPECT_EQ(rig.Bullets(), 1);
    Step();
    EXPECT_TRUE(rig.audio->isPlaying());

    // At 60 frames a second the 0.8 s cool-down takes about 48 frames, so 120 is a generous limit;
    // the two-frame slack below allows for the state changing only on a frame.
    ASSERT_TRUE(StepUntil([&] { return rig.gun->gunState != kGunCooling; }, 120));
    EXPECT_GE(time().time - shotAt, 0.8f);
    EXPECT_LT(time().time - shotAt, 0.8f + 2 * kFrame);
    rig.gun->Shoot();  // empty chamber: ignored
    EXPECT_EQ(rig.Bullets(), 1);

    // No call starts the bolt: it follows the cool-down by itself within a few frames.
    ASSERT_TRUE(StepUntil([&] { return rig.gun->gunState == kGunBolt; }, 3));
    EXPECT_EQ(rig.gun->Clip, 29);
    EXPECT_EQ(rig.anim->defaultClipName(), "Bolt");

    ASSERT_TRUE(StepUntil([&] { return rig.Shells() == 1; }, 120));
    EXPECT_TRUE(rig.gun->boltout);
    EXPECT_GT(rig.anim->State("Bolt").normalizedTime(), 0.35f);
    // The case flies on the first frame past 0.35 of the clip. Three frames of slack on a 0.5 s
    // clip are 0.05 / 0.5 = 0.1, so the upper bound is 0.45.
    EXPECT_LT(rig.anim->State("Bolt").normalizedTime(), 0.35f + 3 * kFrame / 0.5f);
    EXPECT_EQ(rig.gun->gunState, kGunBolt);

    ASSERT_TRUE(StepUntil([&] { return rig.gun->gunState == kGunReady; }, 120));
    EXPECT_EQ(rig.gun->AmmoIn, 1);
    // The round is chambered once the clip is past 0.9, which is 0.45 s into its 0.5 s.
    EXPECT_GT(rig.anim->State("Bolt").normalizedTime(), 0.9f);
    EXPECT_EQ(rig.Shells(), 1);

    rig.gun->Shoot();
    EXPECT_EQ(rig.Bullets(), 2);
}

// A long frame can carry the bolt clip past its end; the clip is kept at its end, not restarted, so the
// round is chambered at any frame time.
class GunFrameTimeTest : public GunTest, public ::testing::WithParamInterface<float> {};

// At 0.25 s a frame, one step covers half the bolt clip and can jump over both the eject and the
// chambering point. Each of the three shots needs the round chambered by the cycle before it, and
// the shell count shows that no eject was skipped or doubled.
TEST_P(GunFrameTimeTest, TheBoltChambersARoundAtEveryFrameTime) {
    const float dt = GetParam();
    Build();
    for (int shot = 0; shot < 3; ++shot) {
        rig.gun->Shoot();
        ASSERT_EQ(rig.gun->AmmoIn, 0) << "shot " << shot;
        // 0.8 s cool-down, then 90 % of the 0.5 s bolt clip: well inside 2 s of game time.
        EXPECT_TRUE(StepUntil([&] { return rig.gun->gunState == kGunReady && rig.gun->AmmoIn == 1; },
                              static_cast<int>(2.0f / dt), dt))
            << "shot " << shot;
    }
    EXPECT_EQ(rig.Shells(), 3);
}

// Test names must be unique and free of dots, so the frame time is named by its inverse: 0.2 gives
// dt_1_over_5. Adding 0.5 rounds, as 1 / (1 / 60) in floats may land just under 60 and be cut to
// 59.
INSTANTIATE_TEST_SUITE_P(Frames, GunFrameTimeTest, ::testing::Values(1.0f / 60, 1.0f / 30, 1.0f / 10, 0.2f, 1.0f / 4),
                         [](const auto& info) { return "dt_1_over_" + std::to_string(int(1.0f / info.param + 0.5f)); });

TEST_F(GunTest, ScopedBoltKicksTheViewAtItsStartAndOnlyWhenACaseFlies) {
    for (bool withShell : {true, false}) {
        SetUp();
        Build();
        if (!withShell) rig.gun->Shell = {};
        rig.gun->Shoot();
        // Zooming comes during the cool-down, so the gun is already scoped when the bolt starts.
        rig.gun->Zoom();
        ASSERT_TRUE(StepUntil([&] { return rig.gun->gunState == kGunBolt; }, 120));
        EXPECT_FLOAT_EQ(rig.look->localCameraRotationOffset.z, 20.0f);
        // Stun(0.2) replaced the shot's dying recoil; at most one frame's decay has run since.
        EXPECT_LE(rig.look->stunY, 0.2f + 1e-6f);
        EXPECT_GE(rig.look->stunY, 0.2f * 0.95f - 1e-6f);
        bool ejectKick = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                // The kick is remembered across frames because the offset may have changed sign
                // again by the time the gun is ready. The bolt's start pushes z to +20, so a
                // negative z can be told apart as the kick of the case.
                ejectKick = ejectKick || rig.look->localCameraRotationOffset.z < 0.0f;
                return rig.gun->gunState == kGunReady;
            },
            120));
        EXPECT_EQ(ejectKick, withShell);
        EXPECT_EQ(rig.Shells(), withShell ? 1 : 0);
        EXPECT_EQ(rig.gun->AmmoIn, 1);  // the bolt still chambers a round
        TearDown();
    }
    SetUp();
}

// Thirty rounds in the clip and one in the chamber make 31 shots. The comparison with
// kGunReloadWanted relies on the order of the states: ready, cooling and bolt must stay below it,
// or the loop would stop early.
TEST_F(GunTest, FullClipAndChamberGiveThirtyOneShotsThenReloadAndBolt) {
    Build();
    rig.gun->InfinityAmmo = false;
    // Each cycle takes at least 0.8 + 0.45 = 1.25 s, so 31 shots need close to 40 s of game time
    // and a short-lived bullet would be gone before the count.
    rig.gun->LifeTimeBullet = 1000.0f;  // every copy stays to be counted
    ASSERT_TRUE(HoldFire([&] { return rig.gun->gunState >= kGunReloadWanted; }, 6000));
    EXPECT_EQ(rig.Bullets(), 31);
    EXPECT_EQ(rig.gun->AmmoIn, 0);
    EXPECT_EQ(rig.gun->Clip, 0);

    // The trigger stays held throughout the reload, and the unchanged bullet count shows that
    // nothing fires meanwhile. Ready alone is not enough to wait for, as the chamber must have
    // been filled by the bolt too.
    ASSERT_TRUE(HoldFire([&] { return rig.gun->gunState == kGunReady && rig.gun->AmmoIn == 1; }, 600));
    EXPECT_EQ(rig.Bullets(), 31);
    EXPECT_EQ(rig.gun->Clip, 29);  // the bolt took one round of the fresh clip
    EXPECT_EQ(rig.gun->AmmoPack, 60);
    rig.gun->Shoot();
    EXPECT_EQ(rig.Bullets(), 32);
}

// A reload replaces the clip rather than topping it up, so the 5 rounds left in it are lost: with
// 90 in reserve the clip becomes 30 and the reserve 90 - 30 = 60, and with 10 it becomes 10, not
// 15. Infinite ammo leaves the reserve at 90.
TEST_F(GunTest, ReloadRefillsTheClipFromTheReserve) {
    struct Case {
        bool infinity;
        int pack, clipAfter, packAfter;
    };
    const Case cases[] = {
        {true, 90, 30, 90},
        {false, 90, 30, 60},
        {false, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Build();
        rig.gun->InfinityAmmo = c.infinity;
        rig.gun->AmmoPack = c.pack;
        rig.gun->Clip = 5;
        rig.gun->Zooming = true;
        rig.gun->Reload();
        // Reload only asks; the next frame starts the reloading and drops the scope.
        EXPECT_EQ(rig.gun->gunState, kGunReloadWanted);
        Step();
        EXPECT_EQ(rig.gun->gunState, kGunReloading);
        EXPECT_FALSE(rig.gun->Zooming);
        ASSERT_TRUE(StepUntil([&] { return rig.gun->gunState == kGunReady; }, 120));
        EXPECT_EQ(rig.gun->Clip, c.clipAfter) << c.pack;
        EXPECT_EQ(rig.gun->AmmoPack, c.packAfter) << c.pack;
        EXPECT_EQ(rig.gun->AmmoIn, 1);
        TearDown();
    }
    SetUp();
}

// The first pass lacks the reload animation, the second has it but no reserve. Infinite ammo is
// switched off so that an empty reserve counts. After 120 frames the request still stands, and it
// blocks the shot.
TEST_F(GunTest, WithoutReloadClipOrReserveTheGunWaitsForever) {
    for (bool clip : {false, true}) {
        SetUp();
        RifleRigOptions o;
        o.withReloadClip = clip;
        Build(o);
        if (clip) rig.gun->AmmoPack = 0;
        rig.gun->InfinityAmmo = false;
        rig.gun->Reload();
        Step(120);
        EXPECT_EQ(rig.gun->gunState, kGunReloadWanted);
        rig.gun->Shoot();
        EXPECT_EQ(rig.Bullets(), 0);
        TearDown();
    }
    SetUp();
}

// The recoil and the spent round do not depend on a bullet being created.
TEST_F(GunTest, ShotWithoutBulletTemplateStillKicksAndUsesTheRound) {
    Build();
    rig.gun->Bullets = {};
    rig.gun->Shoot();
    EXPECT_FLOAT_EQ(rig.look->stunY, 10.0f);
    EXPECT_EQ(rig.gun->AmmoIn, 0);
    EXPECT_EQ(rig.Bullets(), 0);
}

TEST_F(GunTest, BulletLeavesTheViewCameraAlongItsViewAndExpires) {
    Build();
    rig.body->transform()->SetPosition({3, 0, -2});
    rig.camera->transform()->SetLocalRotation(tg::Quaternion::Euler(-10, 30, 0));
    rig.gun->LifeTimeBullet = 0.5f;
    rig.gun->Shoot();
    // The search finds the template as well as the fired copy, hence two results; the next lines
    // pick the copy by its object instead of relying on the order. No frame runs in between, so
    // the bullet is still where it started.
    auto copies = engine().FindObjectsOfType<testing::TestBulletMarker>(true);
    ASSERT_EQ(copies.size(), 2u);
    tg::Transform* bullet = (copies[0]->gameObject() == rig.bulletTemplate ? copies[1] : copies[0])->transform();
    EXPECT_EQ(bullet->position(), rig.camera->transform()->position());
    EXPECT_LT(tg::Vector3::Angle(bullet->forward(), rig.camera->transform()->forward()), 0.01f);
    // 32 frames are about 0.53 s, just past the 0.5 s life.
    Step(32);
    EXPECT_EQ(rig.Bullets(), 0);
}

// With Spread 50 the widest tilt has both side components at -50 and the forward one at 950: the
// sideways part is 70.7 / 950, about 4.3 degrees, under the limit of 5. One thousandth is about
// 0.06 degrees, so even the smallest tilt passes the 0.01 threshold.
TEST_F(GunTest, SpreadTiltsEachBulletByThousandths) {
    Build();
    rig.gun->SemiAuto = true;
    rig.gun->BulletNum = 8;
    rig.gun->Spread = 50;
    rig.gun->Shoot();
    EXPECT_EQ(rig.Bullets(), 8);
    const tg::Vector3 view = rig.camera->transform()->forward();
    int tilted = 0;
    for (auto* b : engine().FindObjectsOfType<testing::TestBulletMarker>(true)) {
        if (b->gameObject() == rig.bulletTemplate) continue;
        const float angle = tg::Vector3::Angle(b->transform()->forward(), view);
        EXPECT_LT(angle, 5.0f);  // at most 0.05 per axis
        if (angle > 0.01f) ++tilted;
    }
    EXPECT_GT(tilted, 0);
}

// Each component of the spread is a whole number from -Spread to Spread - 1: with Spread 1, only -1 and 0.
TEST_F(GunTest, SpreadComponentsRunFromMinusSpreadToSpreadMinusOne) {
    Build();
    rig.gun->SemiAuto = true;
    // A hundred bullets give 200 draws for the two side axes, so missing one of the two possible
    // values is practically ruled out.
    rig.gun->BulletNum = 100;
    rig.gun->Spread = 1;
    rig.gun->Shoot();
    std::set<int> drawn;
    for (auto* b : engine().FindObjectsOfType<testing::TestBulletMarker>(true)) {
        if (b->gameObject() == rig.bulletTemplate) continue;
        // In the view's own axes the bullet points along (sx, sy, 1000 + sz) / 1000, sx, sy, sz whole numbers.
        const tg::Vector3 d = rig.camera->transform()->InverseTransformDirection(b->transform()->forward());
        // Dividing by z undoes the normalised length. The forward component may be 999 instead of
        // 1000, which turns -1 into -1.001, and rounding brings it back to -1.
        for (float c : {d.x, d.y}) drawn.insert(static_cast<int>(std::lround(1000.0f * c / d.z)));
    }
    EXPECT_EQ(drawn, (std::set<int>{-1, 0}));
}

// A delta of 1 goes up one step and 0 goes down one. The limit is checked on the value before the
// step, so 0.5 still drops to -0.5, while 0 and -0.5 stay, as do 3 and 3.5 at the top.
TEST_F(GunTest, ZoomDeltaStaysWithinTheSteps) {
    Build();
    struct Case {
        float start;
        int plus;
        float expected;
    };
    const Case cases[] = {
        {0, 1, 1}, {2, 1, 3}, {3, 1, 3}, {3.5f, 5, 3.5f}, {1, 0, 0}, {0.5f, 0, -0.5f}, {-0.5f, -3, -0.5f},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        // The slider value is static, shared by all guns, so each case sets its own start.
        Gun::SliderValue = c.start;
        rig.gun->ZoomDelta(c.plus);
        EXPECT_FLOAT_EQ(Gun::SliderValue, c.expected) << c.start << " " << c.plus;
    }
    // A gun that is not active leaves the shared slider alone.
    rig.gun->Active = false;
    Gun::SliderValue = 1;
    rig.gun->ZoomDelta(1);
    EXPECT_FLOAT_EQ(Gun::SliderValue, 1.0f);
}

TEST_F(GunTest, ScopeSettlesBetweenSliderStepAndIndexStep) {
    Build();
    Gun::SliderValue = 2.7f;  // step 2
    rig.gun->IndexZoom = 0;
    rig.gun->Zoom();
    // The field of view eases towards its goal, so it gets 300 frames to settle, at about 30.5
    // degrees.
    Step(300);
    EXPECT_NEAR(rig.view->fieldOfView, 5.8f / 0.19f, 1e-2f);
    EXPECT_FLOAT_EQ(rig.gun->MouseSensitiveZoom, 0.64f);
    EXPECT_FLOAT_EQ(rig.look->sensitivityXMult, 0.64f);
    EXPECT_TRUE(rig.look->Noise);
    EXPECT_FALSE(rig.gunView->enabled);

    // Set by hand so that leaving the scope can be seen to clear it; the second Zoom call toggles
    // the scope off.
    FPSInputController::slider = true;
    rig.gun->Zoom();
    Step(300);
    EXPECT_NEAR(rig.view->fieldOfView, 60.0f, 1e-2f);
    EXPECT_FALSE(FPSInputController::slider);
    EXPECT_FLOAT_EQ(rig.look->sensitivityXMult, 1.0f);
    EXPECT_FALSE(rig.look->Noise);
    EXPECT_TRUE(rig.gunView->enabled);
}

TEST_F(GunTest, OnlyTheScopedRifleZooms) {
    Build({.gunSelect = 1});
    rig.gun->Zoom();
    Step(60);
    EXPECT_FLOAT_EQ(rig.view->fieldOfView, 60.0f);
    EXPECT_FALSE(rig.look->Noise);
}

// The pitch follows the time scale with a floor of 0.5: 0.7 stays 0.7, while 0.2 and even a
// stopped clock give 0.5.
TEST_F(GunTest, SoundsFollowSlowMotionButNotBelowHalfPitch) {
    Build();
    struct Case {
        float scale, pitch;
    };
    for (const Case& c : {Case{0.2f, 0.5f}, Case{0.0f, 0.5f}, Case{0.7f, 0.7f}, Case{1.0f, 1.0f}}) {
        time().timeScale = c.scale;
        Step();
        EXPECT_FLOAT_EQ(rig.audio->pitch, c.pitch) << c.scale;
    }
}

TEST_F(GunTest, CrosshairAndScopeOverlayDrawOnlyWhileTheViewCameraIsOn) {
    Build();
    rig.gun->CrosshairImg = testing::MakeTexture(32, 16);
    rig.gun->CrosshairZoom = testing::MakeTexture(8, 8);
    // The result points into the latest draw list, so it is looked up anew after each Step.
    auto drawn = [&](const tg::Texture* t) -> const tg::GuiDrawItem* {
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (item.texture == t) return &item;
        return nullptr;
    };
    Step();
    const tg::GuiDrawItem* cross = drawn(rig.gun->CrosshairImg.get());
    ASSERT_NE(cross, nullptr);
    // The 32 by 16 picture is centred on the 1280 by 720 screen by taking half its size from the
    // middle, giving a corner at (624, 352).
    EXPECT_EQ(cross->rect, tg::Rect(640 - 16, 360 - 8, 32, 16));
    EXPECT_FLOAT_EQ(cross->color.a, 0.8f);

    rig.gun->Zoom();
    Step();
    EXPECT_EQ(drawn(rig.gun->CrosshairImg.get()), nullptr);
    const tg::GuiDrawItem* scope = drawn(rig.gun->CrosshairZoom.get());
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->rect, tg::Rect(0, 0, 1280, 720));
    EXPECT_FLOAT_EQ(scope->color.a, 1.0f);

    // The bullet cam switches the view camera off: no overlay, and the weapon camera is left alone.
    rig.gunView->enabled = true;
    // The scope had turned the weapon camera off; with it switched on by hand, a gun that still
    // managed it would turn it off again and fail the last check.
    rig.view->enabled = false;
    Step();
    EXPECT_EQ(drawn(rig.gun->CrosshairZoom.get()), nullptr);
    EXPECT_TRUE(rig.gunView->enabled);
}

// No frame runs after SetActive(false), so the hiding, the reset of the zoom and the lowering from
// about -0.2 to -1.2 must all happen within the call, without easing.
TEST_F(GunTest, PutAwayGunIsHiddenLoweredAndRestoresTheView) {
    Build();
    Step(120);  // the bob has raised it
    EXPECT_NEAR(rig.rifle->transform()->localPosition().y, -0.2f, 0.1f);
    rig.gun->Zoom();
    rig.gun->IndexZoom = 2;
    rig.view->fieldOfView = 25.0f;
    rig.gun->SetActive(false);
    EXPECT_FALSE(rig.rifle->activeSelf());
    EXPECT_FALSE(rig.gun->Zooming);
    EXPECT_EQ(rig.gun->IndexZoom, 0);
    EXPECT_FLOAT_EQ(rig.view->fieldOfView, 60.0f);
    EXPECT_NEAR(rig.rifle->transform()->localPosition().y, -1.2f, 1e-4f);
    rig.gun->SetActive(true);
    EXPECT_TRUE(rig.rifle->activeSelf());
    EXPECT_TRUE(rig.gun->Active);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The rounds-left panel: chamber and clip, plus the reserve when it can run out; only with a HUD skin.
TEST_F(GunTest, TheAmmoPanelCountsTheRoundsReadyAndTheReserveWhenItCanRunOut) {
    // A full gun shows 30 + 1 = 31. The semi-automatic shot takes one from the clip and keeps the
    // chamber full, giving 29 + 1 = 30; the reserve of 12 appears only once infinite ammo is off.
    Build();
    auto shown = [&]() -> std::string {
        for (const auto& item : tg::LastGuiDrawList(engine())->items)
            if (item.text.rfind("AMMO", 0) == 0) return item.text;
        return "";
    };
    Step();
    EXPECT_EQ(shown(), "");  // no skin: no panel
    auto skin = std::make_shared<tg::GUISkin>();
    skin->customStyles.resize(2);
    skin->IndexCustomStyles();
    rig.gun->hudSkin = tg::Asset<tg::GUISkin>(skin);
    Step();
    EXPECT_EQ(shown(), "AMMO 31");
    rig.gun->SemiAuto = true;
    rig.gun->Shoot();
    Step();
    EXPECT_EQ(shown(), "AMMO 30");
    rig.gun->InfinityAmmo = false;
    rig.gun->AmmoPack = 12;
    Step();
    EXPECT_EQ(shown(), "AMMO 30 / 12");
}

}  // namespace
}  // namespace game
