/*
 * Builds a playable rifle set-up straight in the engine and returns plain pointers to its parts,
 * so a test can choose options, build, step the engine and read the result. The gun choice goes
 * into the store first; then the objects are created, given components and wired to each other
 * between BeginConstruction and EndConstruction. Bullet and case counts come from searching the
 * engine for a component and leaving out the template.
 */
#pragma once
// A player rig built in code for the player tests: body (look controller, weapon holder, optionally the
// input controller), view camera, weapon camera, and one gun with its four clips, its sound source, a
// bullet template and a case template. The templates are inactive scene objects, so their copies are too:
// tests count them without physics acting on them.
#include <memory>
#include <string>

#include "game_fixture.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/registry.h"
#include "player/change_weapon.h"
#include "player/fps_controller.h"
#include "player/fps_input_controller.h"
#include "player/gun.h"
#include "player/shell_drop.h"
#include "shared/stored_keys.h"

namespace game::testing {

// Marks bullet copies.
struct TestBulletMarker : tg::Behaviour {};

inline tg::Asset<tg::AnimationClip> MakeClip(const std::string& name, float length, tg::WrapMode wrap) {
    auto clip = std::make_shared<tg::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = wrap;
    return {clip, "@test/" + name};
}

inline tg::Asset<tg::Texture> MakeTexture(int w, int h) {
    auto t = std::make_shared<tg::Texture>();
    t->width = w;
    t->height = h;
    // Four bytes for each pixel, so 2 x 3 takes 24. The product is taken in int before the cast
    // and has to fit in one.
    t->pixels.assign(static_cast<size_t>(w * h * 4), 255);
    return {t, "@test/texture"};
}

struct RifleRigOptions {
    int gunSelect = 2;
    bool withInput = false;
    // False leaves out the "Reload" clip; the other three are still added.
    bool withReloadClip = true;
    float boltLength = 0.5f;
    float reloadLength = 0.5f;
};

// Holds plain pointers to objects the engine creates. The input pointer stays null unless
// withInput is set, and the counters go through body, so body must still exist when they are
// called.
struct RifleRig {
    tg::GameObject* body = nullptr;
    tg::GameObject* camera = nullptr;
    tg::Camera* view = nullptr;
    tg::Camera* gunView = nullptr;
    tg::GameObject* rifle = nullptr;
    tg::GameObject* bulletTemplate = nullptr;
    tg::GameObject* shellTemplate = nullptr;
    FPSController* look = nullptr;
    ChangeWeapon* holder = nullptr;
    FPSInputController* input = nullptr;
    Gun* gun = nullptr;
    tg::AnimationPlayer* anim = nullptr;
    tg::AudioSource* audio = nullptr;

    int Bullets() const {
        // The search takes in inactive objects, and the template carries the marker too: with two
        // copies in the scene it finds three and returns 2.
        return static_cast<int>(body->engine().FindObjectsOfType<TestBulletMarker>(true).size()) - 1;
    }
    int Shells() const { return static_cast<int>(body->engine().FindObjectsOfType<ShellDrop>(true).size()) - 1; }
};

inline RifleRig BuildRifleRig(tg::Engine& engine, RifleRigOptions o = {}) {
    // Stored before the holder exists, so the choice is already there whenever it is read.
    engine.store().SetInt(keys::GunSelect, o.gunSelect);
    RifleRig r;
    engine.BeginConstruction();
    r.bulletTemplate = engine.CreateGameObject("Bullet");
    r.bulletTemplate->AddComponent<TestBulletMarker>();
    r.bulletTemplate->SetActive(false);
    r.shellTemplate = engine.CreateGameObject("Shell");
    r.shellTemplate->AddComponent<tg::RigidBody>();
    r.shellTemplate->AddComponent<ShellDrop>();
    r.shellTemplate->SetActive(false);

    r.body = engine.CreateGameObject("Player");
    // A child of the body, with the rifle below it in turn: turning the body carries both view and
    // gun along.
    r.camera = engine.CreateGameObject("FPSCamera", r.body->transform());
    r.camera->transform()->SetLocalPosition({0, 1.6f, 0});
    r.view = r.camera->AddComponent<tg::Camera>();
    r.view->fieldOfView = 60.0f;
    r.gunView = engine.CreateGameObject("GunView", r.body->transform())->AddComponent<tg::Camera>();

    r.rifle = engine.CreateGameObject("Rifle", r.camera->transform());
    r.rifle->transform()->SetLocalPosition({0.2f, -0.2f, 0.5f});
    r.anim = r.rifle->AddComponent<tg::AnimationPlayer>();
    r.anim->AddClip(MakeClip("Idle", 1.0f, tg::WrapMode::Loop));
    r.anim->AddClip(MakeClip("Shoot", 0.3f, tg::WrapMode::Once));
    r.anim->AddClip(MakeClip("Bolt", o.boltLength, tg::WrapMode::Once));
    if (o.withReloadClip) r.anim->AddClip(MakeClip("Reload", o.reloadLength, tg::WrapMode::Once));
    r.audio = r.rifle->AddComponent<tg::AudioSource>();
    r.gun = r.rifle->AddComponent<Gun>();
    r.gun->Bullets.object = r.bulletTemplate;
    r.gun->Shell.object = r.shellTemplate;
    r.gun->ShellSpawn = engine.CreateGameObject("ShellSpawn", r.rifle->transform());
    r.gun->NormalCamera = r.view;
    r.gun->ZoomFOVLists = {40, 30, 20, 10};

    r.look = r.body->AddComponent<FPSController>();
    r.look->GunView = r.gunView;
    r.holder = r.body->AddComponent<ChangeWeapon>();
    // The same gun stands at all three indexes, so a stored choice of 0, 1 or 2 leads to this
    // rifle.
    r.holder->Guns = {r.gun, r.gun, r.gun};
    tg::Ref<tg::GameObject>* slots[] = {&r.holder->Gun1, &r.holder->Gun2, &r.holder->Gun3};
    // Fills just the slot that matches the choice: 2 puts the rifle in Gun3 and leaves Gun1 and
    // Gun2 empty. A value outside 0 to 2 fills none.
    if (o.gunSelect >= 0 && o.gunSelect < 3) *slots[o.gunSelect] = r.rifle;
    if (o.withInput) r.input = r.body->AddComponent<FPSInputController>();
    engine.EndConstruction();
    return r;
}

}  // namespace game::testing
