/*
 * Films a shot: holds the screen for a set duration, keeps the camera near its subject and bends
 * the time scale. Presets set objects, a position and durations; Update then runs the film clock,
 * eases time and ends the shot, while FixedUpdate moves the camera towards cameraPosition. Screen
 * time and slow time are separate periods on the same clock, which counts real seconds outside
 * pauses, so either can end first. cameraTemp marks that the screen is taken and drivingTime_ that
 * the time scale is being driven from here; both must be released for the game to go on normally.
 */
#include "ballistics/as_action_camera.h"

#include <cmath>

#include "ballistics/as_action_preset.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(AS_ActionCamera, "AS_ActionCamera");

namespace {

// The pull towards the target lands on it once within this, so the scale ends at exactly 1.
constexpr float kSnap = 1e-3f;
// The real time over which the pull closes half the gap.
constexpr float kPullFrame = 1.0f / 60.0f;

}  // namespace

void AS_ActionCamera::fields(tg::Fields& f) {
    f("ActionPresets", ActionPresets);
    f("ObjectLookAt", ObjectLookAt);
    f("ObjectFollowing", ObjectFollowing);
    f("ObjectLookAtRoot", ObjectLookAtRoot);
    f("TimeDuration", TimeDuration);
    f("SlowTimeDuration", SlowTimeDuration);
    f("PresetIndex", PresetIndex);
    f("InAction", InAction);
    f("Detected", Detected);
    f("HitTarget", HitTarget);
    f("timeTemp", timeTemp);
    f("slowtimeTemp", slowtimeTemp);
    f("timeScaleTarget", timeScaleTarget);
    f("cameraTemp", cameraTemp);
    f("Follow", Follow);
    f("Length", Length);
    f("LengthOffset", LengthOffset);
    f("Damping", Damping);
    f("IgnoreCameraLayer", IgnoreCameraLayer);
    f("SpotLight", SpotLight);
    f("MainCamera", MainCamera);
    f("CameraOffset", CameraOffset);
    f("cameraPosition", cameraPosition);
    f("LookAtOffset", LookAtOffset);
    f("lookAtPosition", lookAtPosition);
}

void AS_ActionCamera::Awake() {
    tg::Camera* own = GetComponent<tg::Camera>();
    if (!own) {
        // Added switched off, so it does not draw before an action; Start then finds it as
        // MainCamera.
        own = gameObject()->AddComponent<tg::Camera>();
        own->enabled = false;
    }
}

void AS_ActionCamera::Start() {
    for (auto& preset : ActionPresets)
        if (preset) preset->Initialize();
    MainCamera = GetComponent<tg::Camera>();
    // The director's view shows only during an action, whatever the scene left switched on.
    if (!cameraTemp) {
        if (MainCamera) MainCamera->enabled = false;
        if (auto* listener = GetComponent<tg::AudioListener>()) listener->enabled = false;
    }
    // The full-speed physics step on which DriveTime bases its scaled steps; it must be read
    // before slow motion changes the value.
    initialFixedTimeStep = Time().fixedDeltaTime;
    filmTime_ = 0.0f;
}

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    const int count = static_cast<int>(ActionPresets.size());
    // An index out of range or pointing at an empty slot means a random choice among the presets
    // that are set.
    if (PresetIndex >= 0 && PresetIndex < count && ActionPresets[static_cast<size_t>(PresetIndex)])
        return ActionPresets[static_cast<size_t>(PresetIndex)].get();
    std::vector<AS_ActionPreset*> live;
    for (auto& preset : ActionPresets)
        if (preset) live.push_back(preset.get());
    if (live.empty()) return nullptr;
    return live[static_cast<size_t>(Rand().Range(0, static_cast<int>(live.size())))];
}

// --- the screen -------------------------------------------------------------------------------------------

void AS_ActionCamera::setTarget() {
    InAction = true;
    CameraActive();
    if (MainCamera) MainCamera->enabled = true;
    if (auto* listener = GetComponent<tg::AudioListener>()) listener->enabled = true;
}

void AS_ActionCamera::CameraActive() {
    // Keeps Take and Give paired: another ActionBullet during a shot prolongs it without taking
    // the screen again.
    if (cameraTemp) return;
    takeover_.Take(engine(), MainCamera.get(), GetComponent<tg::AudioListener>());
    cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
    if (!cameraTemp) return;
    cameraTemp = false;
    if (MainCamera) MainCamera->enabled = false;
    if (auto* listener = GetComponent<tg::AudioListener>()) listener->enabled = false;
    takeover_.Give();
}

// Update calls this on every unpaused frame past the screen time, even with no shot running.
// Follow or an object set without ActionBullet is therefore dropped at the next such Update. The
// time scale is left alone, as slow motion has its own period.
void AS_ActionCamera::ClearTarget() {
    Follow = false;
    InAction = false;
    HitTarget = false;
    Detected = false;
    ObjectFollowing = nullptr;
    ObjectLookAt = nullptr;
    ObjectLookAtRoot = nullptr;
    LengthOffset = 0.0f;
    LookAtOffset = tg::Vector3();
    CameraRestore();
}

// --- placing the camera -------------------------------------------------------------------------------------

void AS_ActionCamera::SetPosition(tg::Vector3 position, bool blend) {
    cameraPosition = position;
    if (!blend) transform()->SetPosition(position);
    // Only the direction is kept. With the object at the origin and position (3, 0, 4) the offset
    // is (0.6, 0, 0.8); if that object is followed at a total length of 10, cameraCollision moves
    // the goal to (6, 0, 8).
    if (ObjectLookAt) CameraOffset = (position - ObjectLookAt->transform()->position()).normalized();
    cameraCollision();
}

void AS_ActionCamera::FixedUpdate() {
    tg::Transform* t = transform();
    // Damping is the share of the gap closed per physics step: 0.1 closes a tenth. Since DriveTime
    // shrinks the step along with the time scale, the glide keeps its real-time pace in slow
    // motion.
    t->SetPosition(tg::Vector3::Lerp(t->position(), cameraPosition, tg::Mathf::Clamp01(Damping)));
    const tg::Vector3 aim = lookAtPosition - LookAtOffset;
    // An aim at the camera's own position gives no direction to turn to.
    if ((aim - t->position()).sqrMagnitude() > 0.0f) t->LookAt(aim);
    cameraCollision();
}

bool AS_ActionCamera::Lifts(const tg::RaycastHit& hit) const {
    if (!hit.collider) return false;
    const tg::GameObject* struck = hit.collider->gameObject();
    // IgnoreCameraLayer is compared as a single layer number, not as a mask.
    return struck != gameObject() && struck->layer() != IgnoreCameraLayer;
}

void AS_ActionCamera::LiftClear(tg::Vector3 from, tg::Vector3 direction, float length) {
    tg::RaycastHit hit;
    if (!tg::Raycast(*this, from, direction, hit, length) || !Lifts(hit)) return;
    // Only the goal's height changes: a hit at y = 3 gives y = 13. The offset is then renewed so
    // that following keeps the raised direction.
    cameraPosition.y = hit.point.y + 10.0f;
    CameraOffset = (cameraPosition - lookAtPosition).normalized();
}

void AS_ActionCamera::cameraCollision() {
    if (ObjectLookAt) {
        // A set object overrides lookAtPosition on each call, which is why SetLookAtPosition
        // clears ObjectLookAt.
        lookAtPosition = ObjectLookAt->transform()->position();
        if (Follow) ObjectFollowing = ObjectLookAt;
    }
    if (ObjectFollowing)
        cameraPosition = ObjectFollowing->transform()->position() + CameraOffset.normalized() * (Length + LengthOffset);
    const tg::Vector3 aim = lookAtPosition + LookAtOffset;
    const float d = tg::Vector3::Distance(aim, cameraPosition);
    // Looks back from the aim towards the camera and 10 units past the goal: a distance of 5 gives
    // a ray of 15. The second ray looks for ground below the camera, and its height wins if both
    // hit.
    LiftClear(aim, -transform()->forward(), d > 0.0f ? d + 10.0f : 20.0f);
    LiftClear(transform()->position(), tg::Vector3::down(), 10.0f);
}

// --- time -------------------------------------------------------------------------------------------------

void AS_ActionCamera::ActionBullet(float actionduration) {
    TimeDuration = actionduration;
    timeTemp = filmTime_;
    setTarget();
}

void AS_ActionCamera::Slowmotion(float timescale, float slowduration) {
    // Only the target changes; DriveTime eases towards it. From 1 to 0.05 at 60 fps the scale goes
    // 0.525, 0.2875 and so on.
    timeScaleTarget = timescale;
    SlowTimeDuration = slowduration;
    slowtimeTemp = filmTime_;
    drivingTime_ = true;
}

void AS_ActionCamera::SlowmotionNow(float timescale, float slowduration) {
    timeScaleTarget = timescale;
    SetTimeScale(timescale);
    SlowTimeDuration = slowduration;
    slowtimeTemp = filmTime_;
    drivingTime_ = true;
}

void AS_ActionCamera::TimeSet(float scale) {
    // Does not restart the slow period, so Update still sets the target back to 1 when the last
    // period runs out.
    timeScaleTarget = scale;
    drivingTime_ = true;
}

void AS_ActionCamera::TimeSetNow(float scale) {
    timeScaleTarget = scale;
    SetTimeScale(scale);
    drivingTime_ = true;
}

void AS_ActionCamera::SetLookAtPosition(tg::Vector3 pos) {
    lookAtPosition = pos;
    ObjectLookAt = nullptr;
}

void AS_ActionCamera::SetTimeScale(float scale) {
    // Never 0 from here: that is a pause's value, and the scale must be able to come back.
    Time().timeScale = scale > 0.0f ? scale : 0.01f;
    // Kept for PauseHeld, which needs the shot's scale after a pause has already zeroed the real
    // one.
    lastScale_ = Time().timeScale;
    drivingTime_ = true;
}

// A pause (the play controller's time scale 0, or the score display's flag) freezes the shot: the film
// clock stands, the pull stops, and under the score pause (which leaves the scale alone) the scale is held
// at 0 so the bullet and the animals stand still too. Resuming puts back the scale the shot had.
bool AS_ActionCamera::PauseHeld() {
    float& scale = Time().timeScale;
    const bool scorePause = ScoreShared::isPausee;
    if (!frozen_) {
        if (!scorePause && scale > 0.0f) return false;
        // With neither time nor the screen in use there is no shot to freeze, and the pause is
        // left to whoever set it.
        if (!drivingTime_ && !cameraTemp) return false;
        frozen_ = true;
        frozenScale_ = scale > 0.0f ? scale : lastScale_;
        // Marks a zero written here. Without the mark, the test below would take that zero for the
        // play controller's pause and never resume.
        heldZero_ = scorePause && drivingTime_ && scale > 0.0f;
        if (heldZero_) scale = 0.0f;
        return true;
    }
    if (scorePause || (scale <= 0.0f && !heldZero_)) return true;
    frozen_ = false;
    heldZero_ = false;
    if (drivingTime_) scale = frozenScale_;
    return false;
}

// Half the gap closes per 1/60 s of real time (once per frame at 60 fps), so a slower frame rate reaches
// the target in the same real time instead of six times later at 10 fps.
void AS_ActionCamera::DriveTime() {
    const float scale = Time().timeScale;
    const float frames = Time().unscaledDeltaTime / kPullFrame;
    // At 60 fps one frame closes 0.5 of the gap; at 10 fps a frame counts as 6 and closes 1 -
    // 1/64, about 0.98. Unscaled time is needed, or the recovery would itself run in slow motion.
    const float closed = 1.0f - std::pow(0.5f, frames);
    float next = scale + (timeScaleTarget - scale) * closed;
    // Halving alone only creeps closer, while the end test below needs exactly 1. From 0.05 the
    // snap comes on the tenth frame at 60 fps.
    if (std::fabs(next - timeScaleTarget) < kSnap) next = timeScaleTarget;
    SetTimeScale(next);
    // At scale 0.1 a step of 0.02 becomes 0.002, so physics runs as many steps per real second as
    // at full speed.
    Time().fixedDeltaTime = initialFixedTimeStep * Time().timeScale;
    if (timeScaleTarget == 1.0f && Time().timeScale == 1.0f) EndSlowMotion();
}

void AS_ActionCamera::EndSlowMotion() {
    Time().timeScale = 1.0f;
    Time().fixedDeltaTime = initialFixedTimeStep;
    lastScale_ = 1.0f;
    // From here on Update stops writing the time scale, leaving it free for other code.
    drivingTime_ = false;
}

void AS_ActionCamera::Update() {
    if (!PauseHeld()) {
        filmTime_ += Time().unscaledDeltaTime;
        if (drivingTime_) DriveTime();
        if (filmTime_ >= timeTemp + TimeDuration) ClearTarget();
        // Expiry changes only the target, so time eases back over the following frames.
        if (filmTime_ >= slowtimeTemp + SlowTimeDuration) timeScaleTarget = 1.0f;
    }
    if (cameraTemp) {
        // Outside the pause test, so cameras and input stay held while the shot is frozen.
        takeover_.HoldCameras(engine(), MainCamera.get());
        takeover_.HoldInput(engine());
    }
    if (MainCamera && SpotLight) SpotLight->enabled = static_cast<bool>(MainCamera->enabled);
}

void AS_ActionCamera::OnDestroy() {
    // Removal in the middle of a shot must not leave the game slowed or stopped, as no later
    // Update would bring the scale back.
    if (drivingTime_ || frozen_) EndSlowMotion();
    cameraTemp = false;
    takeover_.Give();
}

}  // namespace game
