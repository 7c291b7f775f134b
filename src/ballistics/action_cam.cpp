/*
 * Runs the rig's own camera from taking the screen to handing it back. The first run saves the
 * camera states and takes over, and each frame until the end holds the player's input. On request,
 * physics steps move the camera around the root object, then release the bullet and pass the view
 * to the closing camera. Both the normal end and an early removal restore through one step that
 * acts only once.
 */
#include "ballistics/action_cam.h"

#include "ballistics/action_cam_bullet.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(ActionCam, "ActionCam");

namespace {

tg::Camera* CameraNamed(const tg::Behaviour& self, const char* name) {
    tg::GameObject* o = self.Find(name);
    return o ? o->GetComponent<tg::Camera>() : nullptr;
}

}  // namespace

void ActionCam::fields(tg::Fields& f) {
    f("FPSCam", FPSCam);
    f("gunView", gunView);
    f("FPSCamVal", FPSCamVal);
    f("gunViewVal", gunViewVal);
    f("distance", distance);
    f("rotate", rotate);
    f("rotDist", rotDist);
}

void ActionCam::Awake() {
    // Either may be missing (a scene without the rig): the take-over below covers whatever cameras exist.
    FPSCam = CameraNamed(*this, "FPSCamera");
    gunView = CameraNamed(*this, "GunView");
    // Read in Awake, ahead of the Start in which ActionCamBullet shortens the physics step; a
    // later read could pick up the shortened value, and GiveBack would then restore that.
    normalStep_ = Time().fixedDeltaTime;
}

void ActionCam::Start() {
    // Read before the take-over, so these hold the states the cameras had until then.
    FPSCamVal = FPSCam && FPSCam->enabled;
    gunViewVal = gunView && gunView->enabled;
    tg::Camera* own = GetComponent<tg::Camera>();
    tg::AudioListener* ears = GetComponent<tg::AudioListener>();
    takeover_.Take(engine(), own, ears);
    if (own) own->enabled = true;
    if (ears) ears->enabled = true;
    distance = 0.0f;
    rotate = false;
    rotDist = 0.05f;
}

void ActionCam::Update() {
    if (!ended_) takeover_.HoldInput(engine());
}

void ActionCam::FixedUpdate() {
    if (rotate) Rotate();
}

void ActionCam::Rotate() {
    tg::Transform* t = transform();
    t->Translate(tg::Vector3(3.0f * rotDist, 0.0f, -2.0f * rotDist) * Time().fixedDeltaTime);
    tg::Transform* top = t->root();
    t->LookAt(top->position());
    distance += rotDist;
    // The limit scales with rotDist, so the orbit lasts about 150 physics steps at any positive
    // rate: 0.05 per step up to 7.5. A larger rotDist makes the path longer, not the orbit.
    if (distance < 150.0f * rotDist) return;
    rotate = false;
    if (auto* bullet = top->gameObject()->GetComponent<ActionCamBullet>()) {
        bullet->ReleaseBullet();
        bullet->addforce = true;
        bullet->StyleCamActive();
    }
    if (auto* own = GetComponent<tg::Camera>()) own->enabled = false;
}

void ActionCam::GiveBack() {
    // KillCam comes here first and OnDestroy again when the rig goes. The second call must do
    // nothing, or it would overwrite a time scale set since.
    if (ended_) return;
    ended_ = true;
    if (auto* ears = GetComponent<tg::AudioListener>()) ears->enabled = false;
    if (auto* own = GetComponent<tg::Camera>()) own->enabled = false;
    takeover_.Give();
    Time().timeScale = 1.0f;
    Time().fixedDeltaTime = normalStep_;
}

void ActionCam::KillCam(tg::GameObject* styleObject) {
    if (styleObject)
        if (auto* cam = styleObject->GetComponent<tg::Camera>()) cam->enabled = false;
    GiveBack();
    Destroy(transform()->root()->gameObject(), 0.1f);
    // The closing camera is a separate object outside the rig, so removing the root does not
    // remove it.
    if (styleObject) Destroy(styleObject, 0.1f);
}

void ActionCam::OnDestroy() { GiveBack(); }

}  // namespace game
