#pragma once
// A bare engine with a rig "Rig" and its child "Arm", and clips made in code.
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"

namespace tg::animtest {

// Runs a callable in Update, so a test can act and read exactly where game code would.
class UpdateProbe : public Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// A clip moving `path` along x from `from` to `to` over `length` seconds (linear).
inline Asset<AnimationClip> SlideClip(std::string name, float length, float from, float to,
                                      WrapMode wrap = WrapMode::Default, std::string path = "Arm") {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->wrapMode = wrap;
    ChildCurves cc;
    cc.path = std::move(path);
    cc.position.keys = {{0.0f, {from, 0, 0}}, {length, {to, 0, 0}}};
    c->children.push_back(std::move(cc));
    return Asset<AnimationClip>(c, "@test");
}

struct Rig {
    Engine engine;
    GameObject* root = nullptr;
    Transform* arm = nullptr;
    AnimationPlayer* player = nullptr;

    explicit Rig(bool playAutomatically = false) {
        root = engine.CreateGameObject("Rig");
        arm = engine.CreateGameObject("Arm", root->transform())->transform();
        player = root->AddComponent<AnimationPlayer>();
        player->playAutomatically = playAutomatically;
    }
    void Steps(int n, float dt = 1.0f / 64.0f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    float armX() const { return arm->localPosition().x; }
};

}  // namespace tg::animtest
