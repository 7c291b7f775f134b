/*
 * Turns props a little each frame, by rate times frame time, so the speed does not depend on the
 * frame rate: 60 degrees per second over a 0.02 s frame adds 1.2 degrees. One of them also ends
 * itself on a collision.
 */
#include "animals/spinners.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(Rotate, "Rotate");
TG_REGISTER_COMPONENT(duck_falingg, "duck_falingg");
TG_REGISTER_COMPONENT(RotateGrenade, "RotateGrenade");

void Rotate::fields(tg::Fields& f) { f("rotSpeed", rotSpeed); }

void Rotate::Update() { transform()->Rotate(tg::Vector3::down(), rotSpeed * Time().deltaTime); }

void duck_falingg::Update() { transform()->Rotate(tg::Vector3::forward(), 70.0f * Time().deltaTime); }

void RotateGrenade::fields(tg::Fields& f) {
    f("explosion", explosion);
    f("rotationSpeed", rotationSpeed);
}

void RotateGrenade::Update() { transform()->Rotate(tg::Vector3::right(), rotationSpeed * Time().deltaTime); }

void RotateGrenade::OnCollisionEnter(const tg::Collision& c) {
    // A contact report without points (a pair that separated within the step) has nowhere to explode.
    if (exploded_ || c.contacts.empty()) return;
    // Set before anything is made, so a further contact report on this object leaves no second
    // explosion.
    exploded_ = true;
    const tg::ContactPoint& hit = c.contacts.front();
    // Turns the effect's up axis onto the normal: a floor's (0, 1, 0) leaves it upright, a wall's
    // (1, 0, 0) tips it by 90 degrees.
    Instantiate(explosion, hit.point, tg::Quaternion::FromToRotation(tg::Vector3::up(), hit.normal));
    Destroy(gameObject());
}

}  // namespace game
