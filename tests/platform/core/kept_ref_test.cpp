#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tg {
namespace {

struct Probe : Behaviour {};

// A kept handle answers as its Ref does at every step: the target while it lives, nullptr once it is gone,
// even when a new object of the same size takes the freed place and handle slot; removals of other
// objects leave it on its target.
TEST(KeptRef, AnswersAsItsRefThroughRemovals) {
    Engine engine;
    Probe* target = engine.CreateGameObject("target")->AddComponent<Probe>();
    GameObject* other = engine.CreateGameObject("other");
    KeptRef<Probe> kept = target;
    Ref<Probe> ref = target;
    EXPECT_EQ(kept.get(), target);

    engine.Destroy(other);
    engine.Step(0.0f);
    EXPECT_EQ(kept.get(), target);

    engine.Destroy(target->gameObject());
    engine.Step(0.0f);
    EXPECT_EQ(kept.get(), nullptr);
    Probe* renewed = engine.CreateGameObject("target")->AddComponent<Probe>();
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(KeptRef<Probe>().get(), nullptr);
}

// A kept copy of a field follows the field when it is set to another target, to nothing, or back.
TEST(KeptRef, FollowsAFieldSetAgain) {
    Engine engine;
    Probe* a = engine.CreateGameObject("a")->AddComponent<Probe>();
    Probe* b = engine.CreateGameObject("b")->AddComponent<Probe>();
    Ref<Probe> field = a;
    KeptRef<Probe> kept;
    const struct {
        Probe* set;
    } steps[] = {{a}, {b}, {nullptr}, {a}};
    for (const auto& s : steps) {
        field = s.set;
        EXPECT_EQ(kept.Follow(field), s.set);
        EXPECT_EQ(kept.Follow(field), s.set) << "asked twice";
    }
    engine.Destroy(a->gameObject());
    engine.Step(0.0f);
    EXPECT_EQ(kept.Follow(field), nullptr);
}

}  // namespace
}  // namespace tg
