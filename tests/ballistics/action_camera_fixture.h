#pragma once
// Scenes for the action camera tests: the real director with its own camera and listener, the player's
// view camera, listener and input controller, and the four presets on one object.
#include "ballistics/action_presets.h"
#include "ballistics/animal_health.h"
#include "ballistics/as_action_camera.h"
#include "ballistics/hit_zones.h"
#include "ballistics_fixture.h"
#include "platform/core/engine.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "player/fps_input_controller.h"

namespace game::testing {

class ActionCameraFixture : public BallisticsFixture {
protected:
    void SetUp() override {
        BallisticsFixture::SetUp();
        MakePlayer();
    }

    void MakePlayer() {
        player = Make("Player");
        player->SetTag("Player");
        input_ = player->AddComponent<FPSInputController>();
        tg::GameObject* view = Make("FPSCamera", player);
        view->SetTag("MainCamera");
        playerCamera = view->AddComponent<tg::Camera>();
        playerListener = view->AddComponent<tg::AudioListener>();
        tg::GameObject* gun = Make("GunView", view);
        gunCamera = gun->AddComponent<tg::Camera>();
    }

    // The director holding the presets of `presetsOn` in the usual order (follow, fast hit, hit slow,
    // slow hit), or none when `presetsOn` is null. Runs one frame so it has first run.
    AS_ActionCamera* MakeDirector(tg::GameObject* presetsOn = nullptr) {
        tg::GameObject* o = Make("ActionCamera");
        o->AddComponent<tg::Camera>()->enabled = false;
        o->AddComponent<tg::AudioListener>()->enabled = false;
        auto* d = o->AddComponent<AS_ActionCamera>();
        if (presetsOn) {
            d->ActionPresets.emplace_back(presetsOn->GetComponent<AP_BulletFollowPreset>());
            d->ActionPresets.emplace_back(presetsOn->GetComponent<AP_FastHit>());
            d->ActionPresets.emplace_back(presetsOn->GetComponent<AP_HitSlowPreset>());
            d->ActionPresets.emplace_back(presetsOn->GetComponent<AP_SlowHitPreset>());
        }
        Step();
        return d;
    }
    tg::GameObject* MakePresets() {
        tg::GameObject* o = Make("Presets");
        o->AddComponent<AP_BulletFollowPreset>();
        o->AddComponent<AP_FastHit>();
        o->AddComponent<AP_HitSlowPreset>();
        o->AddComponent<AP_SlowHitPreset>();
        return o;
    }

    void Destroy(tg::Object* target) { engine().Destroy(target); }

    // The player has the screen, the ears and the controls, and time runs normally.
    void ExpectPlayerHasTheScreen(const AS_ActionCamera& d) {
        EXPECT_EQ(time().timeScale, 1.0f);
        EXPECT_EQ(time().fixedDeltaTime, 0.02f);
        EXPECT_TRUE(playerCamera && playerCamera->enabled);
        EXPECT_TRUE(gunCamera && gunCamera->enabled);
        EXPECT_TRUE(playerListener && playerListener->enabled);
        EXPECT_TRUE(input_ && input_->enabled);
        EXPECT_FALSE(d.MainCamera->enabled);
        EXPECT_FALSE(d.GetComponent<tg::AudioListener>()->enabled);
        EXPECT_FALSE(d.cameraTemp);
    }
    void ExpectDirectorHasTheScreen(const AS_ActionCamera& d) {
        EXPECT_TRUE(d.cameraTemp);
        EXPECT_TRUE(d.MainCamera->enabled);
        EXPECT_TRUE(d.GetComponent<tg::AudioListener>()->enabled);
        EXPECT_FALSE(playerCamera->enabled);
        EXPECT_FALSE(gunCamera->enabled);
        EXPECT_FALSE(playerListener->enabled);
        EXPECT_FALSE(input_->enabled);
    }

    tg::GameObject* player = nullptr;
    tg::Ref<tg::Camera> playerCamera, gunCamera;
    tg::Ref<tg::AudioListener> playerListener;
    tg::Ref<FPSInputController> input_;
};

}  // namespace game::testing
