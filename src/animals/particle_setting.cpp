/*
 * Runs a timed effect from its first frame to its removal: Start records the clock and places the
 * object, and Update changes the light until the lifetime is over, then spawns the follow-up and
 * destroys the object.
 */
#include "animals/particle_setting.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(ParticleSetting, "ParticleSetting");

void ParticleSetting::fields(tg::Fields& f) {
    f("LightIntensityMult", LightIntensityMult);
    f("LifeTime", LifeTime);
    f("RandomRotation", RandomRotation);
    f("PositionOffset", PositionOffset);
    f("SpawnEnd", SpawnEnd);
    f("timetemp", timetemp);
}

void ParticleSetting::Start() {
    // Overwrites any value from the scene data, so the lifetime counts from the first run.
    timetemp = Time().time;
    tg::Transform* t = transform();
    t->SetPosition(t->position() + PositionOffset);
    if (RandomRotation) {
        // x, y and z taken from three fresh random rotations, w kept: renormalised, since the mix of
        // components is no unit quaternion by itself.
        tg::Quaternion q = t->rotation();
        q.x = Rand().rotation().x;
        q.y = Rand().rotation().y;
        q.z = Rand().rotation().z;
        // With w at 1 and x, y and z at 0.5 each, the length is about 1.32 before this.
        t->SetRotation(q.normalized());
    }
}

void ParticleSetting::Update() {
    if (ended_) return;
    if (auto* light = GetComponent<tg::Light>()) light->intensity += LightIntensityMult * Time().deltaTime;
    if (Time().time >= timetemp + LifeTime) {
        // Set before the removal, so a further Update on this object spawns no second copy.
        ended_ = true;
        if (SpawnEnd) Instantiate(SpawnEnd, transform()->position(), transform()->rotation());
        Destroy(gameObject());
    }
}

}  // namespace game
