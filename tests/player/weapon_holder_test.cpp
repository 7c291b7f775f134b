/*
 * Tests the two components that hold a player's guns. ChangeWeapon is handed its guns and picks
 * one from the stored choice, whereas GunHanddle gathers them from its active children and can
 * switch later, keeping its index in a static shared by all holders. Both show the chosen gun,
 * hide the others and pass commands on to it. Tests fill in the holder's fields, step once so that
 * it sets itself up, and then read which objects are on and what each gun was told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/render/camera.h"
#include "player/change_weapon.h"
#include "player/fps_controller.h"
#include "player/gun.h"
#include "player/gun_handdle.h"
#include "shared/stored_keys.h"

namespace game {
namespace {

// Three plain guns (no clips: their action step is idle, commands still reach them) under one holder.
class HolderTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // GunIndex is static and would otherwise carry over from one test to the next, so it is
        // reset on both sides.
        ResetGunHanddleShared();
        // Tests with several cases call SetUp again; without clearing, the lists would keep
        // pointers to the previous round's objects in front.
        objects.clear();
        guns.clear();
        body = Make("Player");
        // Also a child of the body, but without a Gun, so a holder gathering guns has to pass over
        // it.
        camera = Make("FPSCamera", body)->AddComponent<tg::Camera>();
        camera->fieldOfView = 55.0f;
        for (int i = 0; i < 3; ++i) {
            objects.push_back(Make("Gun" + std::to_string(i + 1), body));
            guns.push_back(objects.back()->AddComponent<Gun>());
        }
    }
    void TearDown() override {
        ResetGunHanddleShared();
        GameFixture::TearDown();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        // Reads each object's own switch, whatever the state of its parents.
        for (auto* o : objects) out.push_back(o->activeSelf());
        return out;
    }
    tg::GameObject* body = nullptr;
    tg::Camera* camera = nullptr;
    std::vector<tg::GameObject*> objects;
    std::vector<Gun*> guns;
};

TEST_F(HolderTest, ChangeWeaponShowsTheChosenGunAndSendsItEveryCommand) {
    struct Case {
        int select;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {0, {true, false, false}},
        {1, {false, true, false}},
        {2, {false, false, true}},
    };
    for (const Case& c : cases) {
        // The holder makes its choice in its first step, so each case needs a new scene. TearDown
        // comes first because gtest has already run SetUp, and the last SetUp is matched by
        // gtest's own TearDown.
        TearDown();
        SetUp();
        store().SetInt(keys::GunSelect, c.select);
        auto* holder = body->AddComponent<ChangeWeapon>();
        holder->Gun1 = objects[0];
        holder->Gun2 = objects[1];
        holder->Gun3 = objects[2];
        // The slots above say what is shown, this list says who gets the commands; both must be in
        // the same order.
        holder->Guns = {guns[0], guns[1], guns[2]};
        Step();
        EXPECT_EQ(Shown(), c.shown) << c.select;
        EXPECT_EQ(holder->CurrentGun.get(), guns[static_cast<size_t>(c.select)]);
        holder->Zoom();
        holder->ZoomAdjust(1);
        holder->Reload();
        for (int i = 0; i < 3; ++i) {
            const bool chosen = i == c.select;
            EXPECT_EQ(guns[static_cast<size_t>(i)]->Zooming, chosen);
            // No step runs between the commands and this check, so the reload request is still
            // waiting.
            EXPECT_EQ(guns[static_cast<size_t>(i)]->gunState, chosen ? kGunReloadWanted : kGunReady);
        }
    }
}

TEST_F(HolderTest, ChangeWeaponWithAnUnknownChoiceSwitchesNothingAndIgnoresCommands) {
    store().SetInt(keys::GunSelect, 7);
    auto* holder = body->AddComponent<ChangeWeapon>();
    holder->Gun1 = objects[0];
    holder->Guns = {guns[0], guns[1], guns[2]};
    Step();
    // 7 matches no slot, so all guns stay on, as they were made.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(holder->CurrentGun);
    // With no current gun, a command must simply have no effect.
    holder->Zoom();
    holder->Shoot();
    for (Gun* g : guns) EXPECT_FALSE(g->Zooming);
}

TEST_F(HolderTest, GunHanddleTakesTheSwitchedOnChildrenAndGivesThemTheCamera) {
    // Switched off before the holder's first step, which is why it is not gathered.
    objects[2]->SetActive(false);
    auto* holder = body->AddComponent<GunHanddle>();
    holder->FPScamera = camera;
    Step();
    ASSERT_EQ(holder->Guns.size(), 2u);
    EXPECT_EQ(holder->Guns[0].get(), guns[0]);
    EXPECT_EQ(holder->Guns[1].get(), guns[1]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(guns[static_cast<size_t>(i)]->NormalCamera.get(), camera);
        // The gun takes its resting field of view from the camera it is given, here 55.
        EXPECT_FLOAT_EQ(guns[static_cast<size_t>(i)]->fovTemp, 55.0f);
    }
    EXPECT_EQ(holder->CurrentGun.get(), guns[0]);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(HolderTest, GunHanddleWithoutCameraLeavesTheGunsAsTheSceneSetThem) {
    guns[0]->NormalCamera = camera;
    auto* holder = body->AddComponent<GunHanddle>();
    Step();
    // Set by hand above; a holder without a camera must not overwrite it, nor choose a gun.
    EXPECT_EQ(guns[0]->NormalCamera.get(), camera);
    EXPECT_FALSE(holder->CurrentGun);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(HolderTest, SwitchGunOutOfRangePutsEveryGunAwayAndKeepsTheCurrentOne) {
    auto* holder = body->AddComponent<GunHanddle>();
    holder->FPScamera = camera;
    Step();
    holder->SwitchGun(1);
    EXPECT_EQ(GunHanddle::GunIndex, 1);
    // 5 lies well past the end, 3 is exactly the number of guns, and -1 lies below the first
    // index.
    for (int bad : {5, 3, -1}) {
        holder->SwitchGun(bad);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << bad;
        EXPECT_EQ(holder->CurrentGun.get(), guns[1]);
        EXPECT_EQ(GunHanddle::GunIndex, 1);
    }
    holder->Zoom();  // still goes to the kept gun
    EXPECT_TRUE(guns[1]->Zooming);
}

TEST_F(HolderTest, SwitchGunByChoiceMapsOneToThreeAndOtherwiseStepsOn) {
    struct Case {
        int select, index;
        std::vector<bool> shown;
    };
    // Stored choices 1 to 3 stand for indexes 0 to 2 here, whereas ChangeWeapon counts the same
    // key from 0. Any choice outside them moves on from the current index.
    const Case cases[] = {
        {1, 0, {true, false, false}},
        {2, 1, {false, true, false}},
        {3, 2, {false, false, true}},
        {0, 1, {false, true, false}},  // GunIndex 0 + 1
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        auto* holder = body->AddComponent<GunHanddle>();
        holder->FPScamera = camera;
        Step();
        // Stored after the first step, so the switch starts from index 0 in each case.
        store().SetInt(keys::GunSelect, c.select);
        holder->SwitchGun();
        EXPECT_EQ(GunHanddle::GunIndex, c.index) << c.select;
        EXPECT_EQ(Shown(), c.shown) << c.select;
    }
}

TEST_F(HolderTest, SwitchGunDoesNothingWhileTheViewCameraIsOff) {
    auto* holder = body->AddComponent<GunHanddle>();
    holder->FPScamera = camera;
    Step();
    camera->enabled = false;
    holder->SwitchGun(2);
    // The check on the camera comes before any gun is hidden: the first one stays on and current.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(holder->CurrentGun.get(), guns[0]);
}

TEST_F(HolderTest, HoldBreathSetsTheLookControllersBreathTarget) {
    // Sits on the same body and is not handed to the holder, which has to find it by itself.
    auto* look = body->AddComponent<FPSController>();
    auto* holder = body->AddComponent<GunHanddle>();
    holder->FPScamera = camera;
    Step();
    holder->HoldBreath(0);
    EXPECT_EQ(look->breathHolderValtarget, 0.0f);
    // Two different values are sent, so at least one of them differs from what the field held at
    // first.
    holder->HoldBreath(1);
    EXPECT_EQ(look->breathHolderValtarget, 1.0f);
}

}  // namespace
}  // namespace game
