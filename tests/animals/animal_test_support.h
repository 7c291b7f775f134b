#pragma once
// Small fixtures for the animal behaviour tests: clips made in code, a log recorder, a mover that walks an
// object at a set velocity in its per-frame call (as the animal behaviours do).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/scene/asset.h"

namespace game::testing {

// A one-second looping clip that animates nothing; only its name counts for the behaviours.
inline tg::Asset<tg::AnimationClip> MakeClip(const std::string& name, float length = 1.0f) {
    auto c = std::make_shared<tg::AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = tg::WrapMode::Loop;
    return tg::Asset<tg::AnimationClip>(c, "clips/" + name);
}

// Records log lines while it lives.
class LogRecorder {
public:
    LogRecorder() {
        previous_ = tg::SetLogCapture([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogRecorder() { tg::SetLogCapture(previous_); }
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    tg::LogCapture previous_;
};

// Moves its object by `velocity` (world, metres per second) x frame time, and turns it by `turnRate`
// degrees per second about the vertical axis, in its per-frame call.
class TestMover : public tg::Behaviour {
public:
    tg::Vector3 velocity;
    float turnRate = 0.0f;
    void Update() override {
        tg::Transform* t = transform();
        t->SetPosition(t->position() + velocity * Time().deltaTime);
        if (turnRate != 0.0f)
            t->SetRotation(tg::Quaternion::AngleAxis(turnRate * Time().deltaTime, tg::Vector3::up()) * t->rotation());
    }
};

}  // namespace game::testing
