/*
 * Gives a struck zone its base behaviour: a decay effect at the hit point that removes itself, and
 * a helper that leaves a sound emitter there. OnHit does not call the helper, so a derived zone
 * that wants the sound has to do so.
 */
#include "ballistics/as_bullet_hiter.h"

#include "ballistics/as_bullet.h"
#include "ballistics/as_sound_on_hit.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(AS_BulletHiter, "AS_BulletHiter");

void AS_BulletHiter::fields(tg::Fields& f) {
    f("RootObject", RootObject);
    f("DecayFX", DecayFX);
    f("DecayDuration", DecayDuration);
    f("Sounds", Sounds);
}

void AS_BulletHiter::Awake() {
    // A root set in the template wins over the top-most parent.
    if (!RootObject) RootObject = transform()->root()->gameObject();
}

void AS_BulletHiter::OnHit(const tg::RaycastHit& hit, AS_Bullet& bullet) {
    if (!DecayFX) return;
    tg::GameObject* fx = Instantiate(DecayFX, hit.point, tg::Quaternion::identity());
    if (!fx) return;
    // Tilted down a little so the mark leans along the shot into the surface.
    fx->transform()->SetForward(bullet.transform()->forward() - tg::Vector3(0.0f, 0.5f, 0.0f));
    Destroy(fx, DecayDuration);
}

void AS_BulletHiter::AddAudio(tg::Vector3 point) {
    tg::GameObject* emitter = engine().CreateGameObject("SoundHit");
    emitter->transform()->SetPosition(point);
    auto* sound = emitter->AddComponent<AS_SoundOnHit>();
    // Has to be filled before the emitter's Start, which plays nothing when the list is empty.
    sound->Sounds = Sounds;
    Destroy(emitter, 3.0f);
}

}  // namespace game
