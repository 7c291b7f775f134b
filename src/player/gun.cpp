#include "player/gun.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_player.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/gui/gui.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "player/fps_controller.h"
#include "shared/screen_frame.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(Gun, "Gun");

namespace {
constexpr int kScopedRifle = 2;  // "GunSelect" value of the scoped rifle

float NormalizedTime(tg::AnimationPlayer& anim, const std::string& name) {
    const tg::AnimationState* state = anim.FindState(name);
    return state ? state->normalizedTime() : 0.0f;
}
}  // namespace

void Gun::fields(tg::Fields& f) {
    f("Active", Active);
    f("Bullets", Bullets);
    f("LifeTimeBullet", LifeTimeBullet);
    f("Shell", Shell);
    f("ShellSpawn", ShellSpawn);
    f("NormalCamera", NormalCamera);
    f("FireRate", FireRate);
    f("KickPower", KickPower);
    f("ZoomFOVLists", ZoomFOVLists);
    f("IndexZoom", IndexZoom);
    f("CooldownTime", CooldownTime);
    f("BoltTime", BoltTime);
    f("CrosshairImg", CrosshairImg);
    f("hudSkin", hudSkin);
    f("CrosshairZoom", CrosshairZoom);
    f("HideGunWhileZooming", HideGunWhileZooming);
    f("SoundGunFire", SoundGunFire);
    f("SoundBoltEnd", SoundBoltEnd);
    f("SoundBoltStart", SoundBoltStart);
    f("SoundReloadStart", SoundReloadStart);
    f("SoundReloadEnd", SoundReloadEnd);
    f("MouseSensitive", MouseSensitive);
    f("Zooming", Zooming);
    f("SemiAuto", SemiAuto);
    f("InfinityAmmo", InfinityAmmo);
    f("BulletNum", BulletNum);
    f("Spread", Spread);
    f("Clip", Clip);
    f("ClipSize", ClipSize);
    f("AmmoIn", AmmoIn);
    f("AmmoPack", AmmoPack);
    f("MouseSensitiveZoom", MouseSensitiveZoom);
    f("boltout", boltout);
    f("timefire", timefire);
    f("gunState", gunState);
    f("audiosource", audiosource);
    f("fovTemp", fovTemp);
    f("cooldowntime", cooldowntime);
    f("rotationTemp", rotationTemp);
    f("positionTemp", positionTemp);
    f("IdlePose", IdlePose);
    f("ShootPose", ShootPose);
    f("ReloadPose", ReloadPose);
    f("BoltPose", BoltPose);
    f("FPSmotor", FPSmotor);
    f("gunview1", gunview1);
}

void Gun::Awake() {
    rotationTemp = transform()->localRotation();
    positionTemp = transform()->localPosition();
    // Created lowered; the physics-step bob raises it into place.
    transform()->SetLocalPosition(positionTemp - tg::Vector3::up());
    created_ = true;
}

void Gun::Start() {
    if (auto* anim = GetComponent<tg::AnimationPlayer>()) anim->cullingType = tg::AnimationCullingType::AlwaysAnimate;
    FPSmotor = transform()->root()->gameObject()->GetComponentInChildren<FPSController>(true);
    Zooming = false;
    audiosource = GetComponent<tg::AudioSource>();
    if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
    if (AmmoIn > 1) AmmoIn = 1;
}

bool Gun::ViewCameraOn() const {
    tg::Camera* cam = NormalCamera.get();
    return cam && cam->enabled && cam->gameObject()->activeInHierarchy();
}

void Gun::PlaySound(const tg::Asset<tg::AudioClip>& clip) {
    if (audiosource && clip) audiosource->PlayOneShot(clip);
}

float Gun::ShotMoment() const {
    // With the trigger held since before the gun could fire, the shot counts from the moment it could.
    const float now = Time().time;
    const float could = std::max({timefire + FireRate, stateSince_, triggerSince_, now - 2.0f * Time().deltaTime});
    return std::min(could, now);
}

void Gun::Shoot() {
    const int frame = Time().frameCount;
    if (frame > lastShootFrame_ + 1) triggerSince_ = Time().time;  // a fresh pull of the trigger
    lastShootFrame_ = frame;
    if (!Active || !(Time().time > timefire + FireRate) || gunState != kGunReady || AmmoIn < 1) return;
    const float shotAt = ShotMoment();

    if (FPSmotor) FPSmotor->Stun(KickPower);
    PlaySound(SoundGunFire);

    if (Bullets) {
        // The view camera's own position (the screen centre at depth 0); without one, the gun's.
        tg::Transform* muzzle = NormalCamera ? NormalCamera->transform() : transform();
        for (int i = 0; i < BulletNum; ++i) {
            tg::GameObject* bullet = Instantiate(Bullets, muzzle->position(), muzzle->rotation());
            if (!bullet) continue;
            const tg::Vector3 spread{static_cast<float>(Rand().Range(-Spread, Spread)),
                                     static_cast<float>(Rand().Range(-Spread, Spread)),
                                     static_cast<float>(Rand().Range(-Spread, Spread))};
            bullet->transform()->SetForward(muzzle->forward() + spread * 0.001f);
            Destroy(bullet, LifeTimeBullet);
        }
    }

    boltout = false;
    if (auto* anim = GetComponent<tg::AnimationPlayer>()) {
        anim->Stop();
        anim->Play(ShootPose);
    }
    timefire = cooldowntime = shotAt;

    if (!SemiAuto) {
        EnterState(kGunCooling, shotAt);
        AmmoIn -= 1;
    } else {
        EjectShell();
        // An empty clip keeps the chamber full and asks for a reload.
        if (Clip < 1)
            EnterState(kGunReloadWanted, shotAt);
        else
            Clip -= 1;
    }
}

void Gun::Reload() {
    if (gunState == kGunReady) EnterState(kGunReloadWanted, Time().time);
}

void Gun::EnterState(int state, float moment) {
    gunState = state;
    stateSince_ = std::clamp(moment, Time().time - 2.0f * Time().deltaTime, Time().time);
}

void Gun::StartClip(tg::AnimationPlayer& anim, const std::string& name) {
    anim.SetDefaultClip(name);
    anim.CrossFade(name, 0.5f, tg::PlayMode::StopAll);
    // As if started when the state before it ended.
    if (tg::AnimationState* s = anim.FindState(name)) s->time = (Time().time - stateSince_) * std::max(s->speed, 0.0f);
}

float Gun::ClipMoment(tg::AnimationPlayer& anim, const std::string& name, float fraction) const {
    // When the clip, started at stateSince_, reached `fraction` of its length.
    const tg::AnimationState* s = anim.FindState(name);
    if (!s || s->speed <= 0.0f) return Time().time;
    return stateSince_ + fraction * s->length() / s->speed;
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    if (plus < 1) {
        if (SliderValue > 0.0f) SliderValue -= 1.0f;
    } else if (SliderValue < static_cast<float>(ZoomFOVLists.size()) - 1.0f) {
        SliderValue += 1.0f;
    }
}

void Gun::SetActive(bool active) {
    Active = active;
    gameObject()->SetActive(active);
    Zooming = false;
    IndexZoom = 0;
    // A gun that was never created is lowered by its own Awake when it first becomes active.
    if (created_) transform()->SetLocalPosition(positionTemp - tg::Vector3::up());
    if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

bool Gun::EjectShell() {
    if (!Shell || !ShellSpawn) return false;
    tg::Transform* spawn = ShellSpawn->transform();
    tg::GameObject* shell = Instantiate(Shell, spawn->position(), spawn->rotation());
    if (!shell) return false;
    if (auto* body = shell->GetComponent<tg::RigidBody>()) {
        body->AddForce(spawn->right() * 2.0f);
        body->AddTorque(Rand().rotation().eulerAngles() * 10.0f);
    }
    Destroy(shell, 5.0f);
    return true;
}

void Gun::Update() {
    const bool scoped = Settings().GetInt(keys::GunSelect) == kScopedRifle;
    if (scoped && HideGunWhileZooming && FPSmotor && ViewCameraOn()) FPSmotor->HideGun(!Zooming);

    auto* anim = GetComponent<tg::AnimationPlayer>();
    if (!anim || !Active) return;

    // A state that ends hands over to the next in the same frame (at most a full cycle's worth).
    for (int pass = 0; pass < 5; ++pass) {
        const int before = gunState;
        Act(*anim);
        if (gunState == before) break;
    }

    if (FPSmotor && scoped) {
        const float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
        FPSmotor->sensitivityXMult = mult;
        FPSmotor->sensitivityYMult = mult;
        FPSmotor->Noise = Zooming;
    }

    if (scoped) {
        tg::Camera* cam = NormalCamera.get();
        if (!Zooming) {
            if (gunview1) gunview1->SetActive(true);
            if (cam) cam->fieldOfView += (fovTemp - cam->fieldOfView) / 10.0f;
            FPSInputControllerShared::slider = false;
        } else {
            if (gunview1) gunview1->SetActive(false);
            if (!ZoomFOVLists.empty()) {
                // Indices outside the list (a scene with too few steps) use the nearest step.
                const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
                const float slide = ZoomFOVLists[std::clamp(static_cast<int>(SliderValue), 0, last)];
                const float index = ZoomFOVLists[std::clamp(IndexZoom, 0, last)];
                if (cam) {
                    cam->fieldOfView += (slide - cam->fieldOfView) / 10.0f;
                    cam->fieldOfView += (index - cam->fieldOfView) / 10.0f;
                }
                MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * index;
            }
        }
    }

    if (audiosource) audiosource->pitch = std::max(Time().timeScale, 0.5f);
}

void Gun::Act(tg::AnimationPlayer& anim) {
    switch (gunState) {
        case kGunReady:
            if (AmmoIn < 1) {
                if (Clip < 1) {
                    EnterState(kGunReloadWanted, stateSince_);
                } else {
                    EnterState(kGunBolt, stateSince_);
                    StartClip(anim, BoltPose);
                    if (Zooming && FPSmotor) {
                        FPSmotor->CameraForceRotation({0.0f, 0.0f, 20.0f});
                        FPSmotor->Stun(0.2f);
                    }
                    PlaySound(SoundBoltStart);
                    Clip -= 1;
                }
            }
            break;
        case kGunCooling:
            if (Time().time >= cooldowntime + CooldownTime) EnterState(kGunReady, cooldowntime + CooldownTime);
            break;
        case kGunBolt: {
            // Keeps the bolt clip going without restarting it: a clip that ran to its end within one long
            // frame stays at its end (normalised time 1), so the round is still chambered.
            const float t = NormalizedTime(anim, BoltPose);
            if (!anim.IsPlaying(anim.defaultClipName()) && t < 1.0f) anim.Play();
            if (t > BoltTime && !boltout) {
                if (EjectShell()) {
                    boltout = true;
                    if (Zooming && FPSmotor) {
                        FPSmotor->CameraForceRotation({0.0f, 0.0f, -5.0f});
                        FPSmotor->Stun(0.1f);
                    }
                }
            }
            if (t > 0.9f) {
                EnterState(kGunReady, ClipMoment(anim, BoltPose, 0.9f));
                AmmoIn = 1;
                anim.CrossFade(IdlePose);
                PlaySound(SoundBoltEnd);
            }
            break;
        }
        case kGunReloadWanted:
            if (anim.HasState(ReloadPose) && AmmoPack >= 1) {
                EnterState(kGunReloading, stateSince_);
                StartClip(anim, ReloadPose);
                Zooming = false;
                PlaySound(SoundReloadStart);
            }
            break;
        case kGunReloading:
            if (NormalizedTime(anim, ReloadPose) > 0.9f) {
                EnterState(kGunReady, ClipMoment(anim, ReloadPose, 0.9f));
                if (InfinityAmmo) {
                    Clip = ClipSize;
                } else if (AmmoPack < ClipSize) {
                    Clip = AmmoPack;
                    AmmoPack = 0;
                } else {
                    Clip = ClipSize;
                    AmmoPack -= ClipSize;
                }
                if (Clip >= 1) {
                    anim.CrossFade(IdlePose);
                    PlaySound(SoundReloadEnd);
                }
            }
            break;
        default: break;
    }
}

void Gun::FixedUpdate() {
    if (!FPSmotor || !Active) return;
    const float t = Time().time;
    const float dt = Time().deltaTime;
    const FPSController& look = *FPSmotor;
    const float speed = look.motor ? look.motor->velocity().magnitude() : 0.0f;
    const float s = std::clamp(speed * 0.5f, 0.0f, 10.0f);
    float a = 0.05f, k = 0.0f;
    if (s > 2.0f) {
        a = 0.2f;
        k = 1.4f;
    } else if (s >= 1.0f) {
        a = 0.1f;
        k = 1.0f;
    }
    tg::Transform* self = transform();
    const tg::Vector3 bob{a * 0.2f * std::sin(k * t * 5.0f), a * 0.3f * std::cos(k * t * 10.0f), 0.0f};
    self->SetLocalPosition(tg::Vector3::Lerp(self->localPosition(), positionTemp + bob, 4.0f * dt));
    // The weapon trails the last frame's turn and rolls with sideways movement input.
    const tg::Vector3 r = rotationTemp.eulerAngles();
    const tg::Quaternion target = tg::Quaternion::Euler(r.x + look.rotationDif.x, r.y + look.rotationDif.y,
                                                         r.z + look.direction.x * 7.0f);
    self->SetLocalRotation(tg::Quaternion::Slerp(self->localRotation(), target, 3.0f * dt));
}

void Gun::OnGUI() {
    if (!Active || !ViewCameraOn()) return;
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    if (!Zooming && CrosshairImg) {
        const float w = static_cast<float>(CrosshairImg->width), h = static_cast<float>(CrosshairImg->height);
        tg::GUI::color = tg::Color(1.0f, 1.0f, 1.0f, 0.8f);
        tg::GUI::DrawTexture({W / 2 - w / 2, H / 2 - h / 2, w, h}, CrosshairImg.get());
        tg::GUI::color = tg::Color::white();
    }
    // Cropped, not stretched: the overlay is wider than any screen, so the lens stays round on each.
    if (Zooming && Settings().GetInt(keys::GunSelect) == kScopedRifle && CrosshairZoom)
        tg::GUI::DrawTexture({0.0f, 0.0f, W, H}, CrosshairZoom.get(), tg::ScaleMode::ScaleAndCrop);
    DrawRoundsLeft(W, H);
}

// Rounds ready to fire (chamber and clip), and the reserve unless it never runs out; in the top bar,
// right of the level clock. On a screen narrower than 16:9 the box keeps its distance from the right
// edge, as the HUD's right-hand parts do (the range's Advert button, the pause button), instead of
// sliding under them with the middle of a frame wider than the screen.
void Gun::DrawRoundsLeft(float W, float H) {
    if (!hudSkin) return;
    tg::GUI::skin = hudSkin.get();
    std::string text = "AMMO " + std::to_string(AmmoIn + Clip);
    if (!InfinityAmmo) text += " / " + std::to_string(AmmoPack);
    const ScreenAnchor side = W * 9.0f < H * 16.0f ? ScreenAnchor::Right : ScreenAnchor::Middle;
    tg::GUI::Box(ScreenFrame(W, H, side).Frac(0.6f, 0.02f, 0.18f, 0.085f), text, 1);
    tg::GUI::skin = nullptr;
}

}  // namespace game
