#pragma once
// Scenes for the ballistics tests: a stand-in director and a preset that records what the bullet reports,
// animals with zones on box colliders, and bullets fired like the rifle fires them.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "ballistics/action_director.h"
#include "ballistics/as_action_preset.h"
#include "ballistics/as_bullet.h"
#include "ballistics/as_bullet_hiter.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "game_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game::testing {

// Hands out one preset (or none) and holds the look-at fields the health components touch.
class TestDirector : public ActionDirector {
public:
    tg::Ref<AS_ActionPreset> preset;
    AS_ActionPreset* GetPresets() override { return preset.get(); }
};

// Every report, in order: "Shoot", "FirstDetected <zone object>", "TargetDetected <zone object>",
// "TargetHited <zone object>", "OnBulletDestroy".
class RecordingPreset : public AS_ActionPreset {
public:
    std::vector<std::string> reports;
    void Shoot(tg::GameObject*) override { reports.push_back("Shoot"); }
    void FirstDetected(AS_Bullet&, AS_BulletHiter& zone, tg::Vector3) override {
        reports.push_back("FirstDetected " + zone.name());
    }
    void TargetDetected(AS_Bullet&, AS_BulletHiter& zone, tg::Vector3) override {
        reports.push_back("TargetDetected " + zone.name());
    }
    void TargetHited(AS_Bullet&, AS_BulletHiter& zone, tg::Vector3) override {
        reports.push_back("TargetHited " + zone.name());
    }
    void OnBulletDestroy() override { reports.push_back("OnBulletDestroy"); }
    bool Has(const std::string& prefix) const {
        for (auto& r : reports)
            if (r.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

class BallisticsFixture : public GameFixture {
protected:
    // A director in the scene handing out `preset` (may be null).
    TestDirector* AddDirector(AS_ActionPreset* preset = nullptr) {
        auto* d = Make("ActionCamera")->AddComponent<TestDirector>();
        d->preset = preset;
        return d;
    }

    // A bullet as the rifle fires it: copied at `from`, turned along `direction` in the same frame. Tagged
    // "Bullet" (so untagged scenery is not passed through), flying without gravity unless `gravity`.
    // `setup` changes settings before its first run.
    AS_Bullet* Fire(tg::Vector3 from, tg::Vector3 direction, const std::function<void(AS_Bullet&)>& setup = {},
                    bool gravity = false) {
        tg::GameObject* b = Make("Bullet");
        b->SetTag("Bullet");
        b->transform()->SetPosition(from);
        b->AddComponent<tg::RigidBody>()->useGravity = gravity;
        auto* bullet = b->AddComponent<AS_Bullet>();
        b->transform()->SetForward(direction);
        if (setup) setup(*bullet);
        return bullet;
    }

    // A box collider named `name` under `parent` (or a root when null) at `position` (local), carrying
    // `Zone` unless Zone is void.
    template <class Zone = void>
    tg::GameObject* Box(const std::string& name, tg::GameObject* parent, tg::Vector3 position,
                        tg::Vector3 size = {1, 1, 1}, const std::string& tag = "Enemy") {
        tg::GameObject* o = Make(name, parent);
        o->SetTag(tag);
        o->transform()->SetLocalPosition(position);
        o->AddComponent<tg::BoxCollider>()->size = size;
        if constexpr (!std::is_void_v<Zone>) o->template AddComponent<Zone>();
        return o;
    }
};

}  // namespace game::testing
