#pragma once
// The action camera director: films a shot from outside the hunter's eyes. It sits on an object with its
// own camera, hands a preset to every new bullet, and the presets steer it. While an action runs it owns
// the screen (every other camera, listener and the player's input controllers off, its own camera on),
// places and aims its camera each physics step, lifts it clear of obstacles and ground, and pulls the
// global time scale halfway towards its target every frame with the physics step scaled alike. It gives
// everything back, by reference, when the action times out or is cleared, and when it is removed (a scene
// load in the middle of a shot).
//
// Clocks: the action and slow-motion lengths are seconds of the director's film clock, which runs with
// real time but stands still while either pause is up, so a pause freezes the shot and resuming
// continues it. The director writes the time scale only while its own slow motion runs, and leaves it at
// exactly 1 with the physics step back at its normal length when that ends.
#include <vector>

#include "ballistics/action_director.h"
#include "player/screen_takeover.h"
#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"
#include "platform/core/ref.h"

namespace tg {
class Camera;
class Fields;
class Light;
}

namespace game {

struct AS_ActionCameraShared {
    // The physics step in force when a director first ran: the step the slow motion scales.
    static inline float initialFixedTimeStep = 1.0f;
};

class AS_ActionCamera : public ActionDirector, public AS_ActionCameraShared {
public:
    std::vector<tg::Ref<AS_ActionPreset>> ActionPresets;  // the presets to choose from
    tg::Ref<tg::GameObject> ObjectFollowing;  // run time: what the camera stays behind, or none
    float TimeDuration = 2.0f;       // run time, film seconds: length of the running action
    float SlowTimeDuration = 2.0f;   // run time, film seconds: length of the running slow motion
    int PresetIndex = 0;             // -1: a random preset per bullet; 0 or more: that entry
    bool InAction = false;           // run time: an action has started and not been cleared
    bool Detected = false;           // run time: a preset has seen a target ahead
    bool HitTarget = false;          // run time: a preset has seen a target struck
    float timeTemp = 0.0f;           // film clock when the running action started
    float slowtimeTemp = 0.0f;       // film clock when the running slow motion started
    float timeScaleTarget = 1.0f;    // what the time scale is pulled towards
    bool cameraTemp = false;         // run time: the screen is taken over
    bool Follow = false;             // ObjectFollowing follows ObjectLookAt each time the camera is placed
    float Length = 15.0f;            // distance kept from the followed object
    float LengthOffset = 0.0f;       // added to Length
    float Damping = 10.0f;           // fraction (clamped to 0..1) of the way moved per physics step
    int IgnoreCameraLayer = 11;      // colliders on this layer never lift the camera
    tg::Ref<tg::Light> SpotLight;    // on exactly while the director's camera is on, if set
    tg::Ref<tg::Camera> MainCamera;  // the director's own camera, taken at the first run
    tg::Vector3 CameraOffset;        // direction from the followed object towards the camera
    tg::Vector3 cameraPosition;      // where the camera is going
    tg::Vector3 LookAtOffset;        // offset of the aiming point
    tg::Vector3 lookAtPosition;      // the point the camera aims at

    void fields(tg::Fields& f) override;
    void Awake() override;        // the required camera
    void Start() override;
    void FixedUpdate() override;  // glides towards cameraPosition, aims, lifts clear
    void Update() override;       // time scale, physics step, time-outs, holding the screen
    void OnDestroy() override;    // a shot cut off by a scene load still hands everything back

    // The preset for a new bullet, or nullptr: none when the list is empty; entry PresetIndex when it is
    // a valid index, else a random one. Missing entries are never handed out.
    AS_ActionPreset* GetPresets() override;
    // Starts (or extends) the action: takes the screen and switches the director's camera on.
    void setTarget();
    // The camera's target position; `blend` false moves it there at once. Then lifts it clear.
    void SetPosition(tg::Vector3 position, bool blend);
    // Ends the action: run-time fields cleared, the screen handed back.
    void ClearTarget();
    void CameraActive();   // takes the screen (once per take-over)
    void CameraRestore();  // hands back what the take-over switched off, skipping removed objects
    void cameraCollision();

    // What presets call to start an action and to slow the game down (durations in film seconds).
    void ActionBullet(float actionduration);
    void Slowmotion(float timescale, float slowduration);
    void SlowmotionNow(float timescale, float slowduration);
    void TimeSet(float scale);
    void TimeSetNow(float scale);
    void SetLookAtPosition(tg::Vector3 pos);

    // The director's film clock (seconds): real time that stands still while a pause is up.
    float filmTime() const { return filmTime_; }
    // True while the director's slow motion is writing the time scale.
    bool drivingTime() const { return drivingTime_; }
    // True while the director owns the screen or its slow motion runs: other cinematics keep out.
    bool busy() const { return cameraTemp || drivingTime_; }

private:
    bool PauseHeld();
    void DriveTime();
    void EndSlowMotion();
    void SetTimeScale(float scale);
    void LiftClear(tg::Vector3 from, tg::Vector3 direction, float length);
    bool Lifts(const tg::RaycastHit& hit) const;

    ScreenTakeover takeover_;
    float filmTime_ = 0.0f;
    bool drivingTime_ = false;   // our slow motion writes the time scale
    float lastScale_ = 1.0f;     // the scale we wrote last
    bool frozen_ = false;        // a pause is up during our slow motion
    bool heldZero_ = false;      // we set the scale to 0 for the score pause
    float frozenScale_ = 1.0f;   // the scale to resume at
};

}  // namespace game
