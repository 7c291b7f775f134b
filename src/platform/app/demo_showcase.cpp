// Components of the demo scene that show animation and sound working together: an animal model walking a
// circle with its walk clip, and a rifle model working its bolt with its sounds.
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {
namespace {

// Walks its object round a circle about where it started, facing the way it goes.
class DemoWalker : public Behaviour {
public:
    float radius = 4.0f;
    float speed = 1.4f;        // metres per second
    std::string clip = "walk";

    void fields(Fields& f) override {
        f("radius", radius);
        f("speed", speed);
        f("clip", clip);
    }
    void Start() override {
        centre_ = transform()->position() - Vector3(radius, 0, 0);
        if (auto* anim = GetComponentInChildren<AnimationPlayer>()) anim->CrossFade(clip);
    }
    void Update() override {
        angle_ += speed / radius * Time().deltaTime;
        Vector3 at = centre_ + Vector3(Mathf::Cos(angle_), 0, Mathf::Sin(angle_)) * radius;
        Vector3 heading(-Mathf::Sin(angle_), 0, Mathf::Cos(angle_));
        transform()->SetPositionAndRotation(at, Quaternion::LookRotation(heading));
    }

private:
    Vector3 centre_;
    float angle_ = 0.0f;
};

// Works the rifle's bolt every `interval` seconds: the "Bolt" clip with its start and end sounds.
class DemoBoltCycle : public Behaviour {
public:
    float interval = 2.0f;
    Asset<AudioClip> boltStart, boltEnd;

    void fields(Fields& f) override {
        f("interval", interval);
        f("boltStart", boltStart);
        f("boltEnd", boltEnd);
    }
    void Update() override {
        wait_ -= Time().deltaTime;
        if (wait_ > 0.0f) return;
        wait_ = interval;
        auto* anim = GetComponentInChildren<AnimationPlayer>();
        auto* audio = GetComponent<AudioSource>();
        if (anim) anim->CrossFade("Bolt", 0.1f);
        if (audio && boltStart) audio->PlayOneShot(boltStart);
        Invoke("End", 0.6f);
    }
    void End() {
        if (auto* audio = GetComponent<AudioSource>(); audio && boltEnd) audio->PlayOneShot(boltEnd);
    }
    void methods(Methods& m) override { m("End", &DemoBoltCycle::End); }

private:
    float wait_ = 0.5f;
};

TG_REGISTER_COMPONENT(DemoWalker, "DemoWalker");
TG_REGISTER_COMPONENT(DemoBoltCycle, "DemoBoltCycle");

}  // namespace
}  // namespace tg
