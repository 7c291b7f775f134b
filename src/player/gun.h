#pragma once
// One held weapon of the player rig: fires bullet copies from the view camera, kicks the view, works a bolt
// (or ejects at once when SemiAuto), keeps chamber, clip and reserve, reloads, and for the scoped rifle
// ("GunSelect" 2) raises the scope: narrows the view camera's field of view, lowers look sensitivity, turns
// on the aim sway and draws the scope overlay. Times are seconds of game time, angles degrees.
// The weapon object carries an AnimationPlayer with the four clips named below; without one the per-frame
// action step does nothing. The weapon holders (ChangeWeapon, GunHanddle) call the public operations from
// their own per-frame or GUI calls.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"
#include "platform/scene/template_ref.h"
#include "shared/shared_state.h"

namespace tg {
class AnimationPlayer;
}

namespace game {

class FPSController;

// gunState values.
enum GunState : int { kGunReady = 0, kGunCooling = 1, kGunBolt = 2, kGunReloadWanted = 3, kGunReloading = 4 };

class Gun : public tg::Behaviour, public GunShared {
public:
    bool Active = true;                     // the gun in hand
    tg::TemplateRef Bullets;                // bullet template
    float LifeTimeBullet = 5.0f;            // s
    tg::TemplateRef Shell;                  // spent case (ShellDrop + rigid body)
    tg::Ref<tg::GameObject> ShellSpawn;     // where cases appear; its right axis is the ejection direction
    tg::Ref<tg::Camera> NormalCamera;       // the view camera
    float FireRate = 0.2f;                  // least time between shots, s
    float KickPower = 10.0f;                // recoil per shot, degrees
    std::vector<float> ZoomFOVLists;        // field of view per zoom step, degrees (at least four)
    int IndexZoom = 0;
    float CooldownTime = 0.8f;              // s after a bolt-action shot before the bolt is worked
    float BoltTime = 0.35f;                 // normalised time in the bolt clip at which the case flies
    tg::Asset<tg::Texture> CrosshairImg;
    tg::Asset<tg::Texture> CrosshairZoom;   // scope overlay, whole screen
    bool HideGunWhileZooming = true;
    tg::Asset<tg::AudioClip> SoundGunFire;
    tg::Asset<tg::AudioClip> SoundBoltEnd;
    tg::Asset<tg::AudioClip> SoundBoltStart;
    tg::Asset<tg::AudioClip> SoundReloadStart;
    tg::Asset<tg::AudioClip> SoundReloadEnd;
    float MouseSensitive = 1.0f;            // look sensitivity multiplier, scope down
    bool Zooming = false;                   // scope up
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    tg::Asset<tg::GUISkin> hudSkin;         // custom style 1: the rounds-left panel (none: not shown)
    int BulletNum = 1;                      // bullets per shot
    int Spread = 0;                         // thousandths of a unit of direction
    int Clip = 30;
    int ClipSize = 30;
    int AmmoIn = 1;                         // chamber, 0 or 1
    int AmmoPack = 90;                      // reserve
    float MouseSensitiveZoom = 0.5f;        // look sensitivity multiplier, scope up
    bool boltout = false;
    float timefire = 0.0f;                  // game clock at the last shot
    int gunState = kGunReady;
    tg::Ref<tg::AudioSource> audiosource;
    float fovTemp = 60.0f;                  // view camera's field of view with the scope down
    float cooldowntime = 0.0f;
    tg::Quaternion rotationTemp;            // weapon's local rest pose
    tg::Vector3 positionTemp;
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    tg::Ref<FPSController> FPSmotor;        // found under the rig's root at first run
    tg::Ref<tg::GameObject> gunview1;       // visible model, shown while the scope is down

    void fields(tg::Fields& f) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void DrawRoundsLeft(float W, float H);

    void Shoot();
    void Reload();
    void Zoom() { Zooming = !Zooming; }
    // Steps SliderValue down (plus < 1) or up, within 0 .. ZoomFOVLists entries - 1.
    void ZoomDelta(int plus);
    // Takes the gun in hand or puts it away: object on/off, scope down, lowered 1 unit, camera fov restored.
    void SetActive(bool active);

private:
    // The action's own clock: a state that ended part-way through a long frame hands the next state the
    // moment it ended, not the frame's clock, so a held trigger fires at the same cadence at any frame rate.
    void Act(tg::AnimationPlayer& anim);     // one state's step of the action, as the table says
    void StartClip(tg::AnimationPlayer& anim, const std::string& name);
    void EnterState(int state, float moment);
    float ClipMoment(tg::AnimationPlayer& anim, const std::string& name, float fraction) const;
    float ShotMoment() const;
    float stateSince_ = 0.0f;   // game clock at which gunState took its value (at most two frames back)
    float triggerSince_ = 0.0f; // game clock of the first frame of the current run of Shoot calls
    int lastShootFrame_ = -2;
    bool EjectShell();          // true if a case was spawned
    bool ViewCameraOn() const;
    void PlaySound(const tg::Asset<tg::AudioClip>& clip);
    bool created_ = false;
};

}  // namespace game
