/*
 * Jolts the object around a captured pose until the strength runs out. Shake captures the pose and
 * sets the strength; Update draws a new offset from that pose each frame, never from the last
 * jolted one.
 */
#include "player/camera_shake.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(CameraShake, "CameraShake");

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

void CameraShake::fields(tg::Fields& f) {
    f("originPosition", originPosition);
    f("originRotation", originRotation);
    f("shake_intensity", shake_intensity);
    f("shake_decay", shake_decay);
}

void CameraShake::methods(tg::Methods& m) { m("Shake", &CameraShake::Shake); }

void CameraShake::Shake() {
    if (!shaking()) {
        originPosition = transform()->position();
        originRotation = transform()->rotation();
    }
    shake_intensity = 0.01f;
    // 0.01 / 0.0002 is 50 steps of 1/60 second, so a shake lasts about 0.83 seconds.
    shake_decay = 0.0002f;
}

void CameraShake::Update() {
    if (!shaking() || Time().deltaTime <= 0.0f) return;
    const float i = shake_intensity;
    tg::Random& r = Rand();
    const tg::Quaternion o = originRotation;
    // Each component moves by at most 0.2 * i, which breaks the unit length; normalized() below
    // restores it.
    const tg::Quaternion jolt(o.x + r.Range(-i, i) * 0.2f, o.y + r.Range(-i, i) * 0.2f, o.z + r.Range(-i, i) * 0.2f,
                              o.w + r.Range(-i, i) * 0.2f);
    // A frame of 1/30 second counts as two steps and takes off 0.0004.
    shake_intensity -= shake_decay * (Time().deltaTime / kFrame);
    if (!shaking()) {
        shake_intensity = 0.0f;
        transform()->SetPositionAndRotation(originPosition, originRotation);
        return;
    }
    transform()->SetPositionAndRotation(originPosition + r.insideUnitSphere() * i, jolt.normalized());
}

}  // namespace game
