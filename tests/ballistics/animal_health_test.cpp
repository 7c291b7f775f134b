/*
 * Covers how animals lose health, are counted as dead and are replaced by a dead body. ApplyDamage
 * does all of this at once: it lowers hp, raises the static counter of the animal's class, and
 * spawns and poses the body if one is set. The animal itself goes at the end of the frame, which
 * is why tests can compare the two right after the death. An animal's first frame sets its class
 * counter to 0, so most tests step once before dealing damage. Status1 and Status5 differ in when
 * the body is posed and whether the camera is redirected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ballistics/animal_health.h"
#include "ballistics/as_ragdoll_replace.h"
#include "ballistics_fixture.h"
#include "platform/core/engine.h"
#include "platform/scene/instantiate.h"
#include "shared/shared_state.h"

namespace game::testing {
namespace {

using tg::Quaternion;
using tg::Vector3;

// Builds the animal and its dead body with partly matching part names, since posing pairs parts by
// their path, such as Head/Ear.
class AnimalHealthTest : public BallisticsFixture {
protected:
    // A living animal: Deer / Head / Ear, and Deer / Tail. Posed away from the template's pose.
    template <class Health>
    Health* MakeAnimal(bool withBody = true) {
        tg::GameObject* deer = Make("Deer");
        deer->transform()->SetPositionAndRotation({10, 0, 20}, Quaternion::Euler(0, 90, 0));
        tg::GameObject* head = Make("Head", deer);
        // The template's head sits at (0, 0, 3) and is not tilted, so a body that kept its own
        // pose cannot pass for a posed one.
        head->transform()->SetLocalPosition({0, 1, 1});
        head->transform()->SetLocalRotation(Quaternion::Euler(30, 0, 0));
        Make("Ear", head)->transform()->SetLocalPosition({0.2f, 0.3f, 0});
        Make("Tail", deer)->transform()->SetLocalPosition({0, 0.5f, -1});
        auto* health = deer->AddComponent<Health>();
        // Without this entry the list of bodies stays empty and a death leaves no body.
        if (withBody) health->deadbody.push_back(tg::TemplateRef{nullptr, BodyTemplate(), "DeerDead"});
        return health;
    }

    // The dead body: DeerDead / Head / Ear, and DeerDead / Antler (no namesake on the animal).
    tg::GameObject* BodyTemplate() {
        // Made once and then shared, because SpawnedBody tells copies from the template by
        // excluding this single object.
        if (body_) return body_.get();
        tg::GameObject* body = Make("DeerDead");
        body->transform()->SetPosition({0, -50, 0});
        tg::GameObject* head = Make("Head", body);
        head->transform()->SetLocalPosition({0, 0, 3});
        Make("Ear", head)->transform()->SetLocalPosition({0, 0, 1});
        Make("Antler", body)->transform()->SetLocalPosition({0, 2, 0});
        // Points at a part inside the template, so a copy has to point at its own head instead.
        body->AddComponent<AS_RagdollReplace>()->LootAtObject = head;
        body_ = body;
        return body;
    }

    // The body copy spawned by a death (the only DeerDead other than the template).
    tg::GameObject* SpawnedBody() {
        // rfind at position 0 is a prefix test, so a copy with something added to its name is
        // found too. Children are left out, and null comes back when there is no copy.
        for (tg::GameObject* o : engine().AllObjects())
            if (o->name().rfind("DeerDead", 0) == 0 && o != body_.get() && !o->transform()->parent()) return o;
        return nullptr;
    }

    // The one template, excluded by SpawnedBody; empty until BodyTemplate is first called.
    tg::Ref<tg::GameObject> body_;
};

struct DamageCase {
    // Strikes dealt in order to a fresh animal with 100 health.
    std::vector<int> damages;
    int hp;
    // The class counter afterwards: 1 at most, however many strikes follow the death.
    int died;
};

TEST_F(AnimalHealthTest, DamageCountsTheDeathOncePerAnimal) {
    // Health is not held at 0: three strikes of 30 leave 10 and the fourth takes it to -20. In the
    // last case 100 kills exactly at 0, and the 10 and 30 after it are ignored.
    const DamageCase cases[] = {
        {{10, 10, 10, 10, 10, 10, 10, 10, 10}, 10, 0},
        {{30, 30, 30, 30}, -20, 1},   // four head strikes of 3 x 10
        {{150}, -50, 1},              // more than the health kills at once
        {{100, 10, 30}, 0, 1},        // strikes on a dead animal change nothing
    };
    for (const DamageCase& c : cases) {
        // The counter is static and shared by the animals of all cases, so it starts again for
        // each one. No frame runs here, so nothing else resets it.
        Status5Shared::died = 0;
        Status5* health = MakeAnimal<Status5>(/*withBody=*/false);
        for (int d : c.damages) health->ApplyDamage(d);
        EXPECT_EQ(health->hp, c.hp);
        EXPECT_EQ(Status5Shared::died, c.died);
    }
}

TEST_F(AnimalHealthTest, TheTwoCountersAreSeparate) {
    Status5* five = MakeAnimal<Status5>(false);
    Status1* one = MakeAnimal<Status1>(false);
    // The first frame has to come before the damage, or it would wipe the deaths counted here.
    Step();
    five->ApplyDamage(100);
    EXPECT_EQ(Status5Shared::died, 1);
    EXPECT_EQ(Status1Shared::died, 0);
    one->ApplyDamage(100);
    EXPECT_EQ(Status1Shared::died, 1);
}

TEST_F(AnimalHealthTest, AnAnimalThatFirstRunsLaterResetsItsClassCounter) {
    MakeAnimal<Status5>(false)->ApplyDamage(100);
    // A count left in the other class shows that the reset of Status5 does not reach Status1.
    Status1Shared::died = 2;
    Step();
    EXPECT_EQ(Status5Shared::died, 0);  // the first run comes after the death
    Status5Shared::died = 3;
    MakeAnimal<Status5>(false);
    Step();
    EXPECT_EQ(Status5Shared::died, 0);
    EXPECT_EQ(Status1Shared::died, 2);
}

TEST_F(AnimalHealthTest, WithoutDeadBodyTheDeathIsCountedAndTheAnimalStays) {
    Status5* health = MakeAnimal<Status5>(false);
    Step();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    tg::Ref<tg::GameObject> deer = health->gameObject();
    health->ApplyDamage(200);
    // Two frames are enough for a removal at the end of the frame to have shown.
    Step(2);
    EXPECT_EQ(Status5Shared::died, 1);
    EXPECT_TRUE(deer);
}

struct PoseCase {
    // Selects Status1, otherwise Status5.
    bool status1;
    bool director;
    // Whether the body should take over the animal's pose. Status1 does so with or without a
    // director, Status5 just when there is one.
    bool posed;
};

class DeathPoseTest : public AnimalHealthTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(DeathPoseTest, DeathReplacesTheAnimalByABodyPosedWhereTheVariantSays) {
    const PoseCase c = GetParam();
    if (c.director) AddDirector();
    // The cast gives both branches of the conditional the common base type; two unrelated pointer
    // types would not compile.
    AnimalHealth* health = c.status1 ? static_cast<AnimalHealth*>(MakeAnimal<Status1>()) : MakeAnimal<Status5>();
    Step();
    tg::Ref<tg::GameObject> deer = health->gameObject();
    // World poses are saved before the death, while the animal still stands untouched.
    const Vector3 deerPos = deer->transform()->position();
    const Vector3 headPos = deer->transform()->Find("Head")->position();
    const Quaternion headRot = deer->transform()->Find("Head")->rotation();
    const Vector3 earPos = deer->transform()->Find("Head/Ear")->position();

    health->ApplyDamage(100);
    // No step is needed: the body already exists when ApplyDamage returns.
    tg::Ref<tg::GameObject> body = SpawnedBody();
    ASSERT_TRUE(body);
    tg::Transform* bt = body->transform();
    if (c.posed) {
        EXPECT_EQ(bt->position(), deerPos);
        EXPECT_EQ(bt->rotation(), deer->transform()->rotation());
        // Compared in world space, so the body's turn and the offsets of the parent parts have to
        // be right as well.
        EXPECT_EQ(bt->Find("Head")->position(), headPos);
        EXPECT_EQ(bt->Find("Head")->rotation(), headRot);
        EXPECT_EQ(bt->Find("Head/Ear")->position(), earPos);
        // No namesake on the animal: keeps its place relative to the body.
        EXPECT_EQ(bt->Find("Antler")->localPosition(), Vector3(0, 2, 0));
    } else {
        EXPECT_EQ(bt->position(), deerPos);  // spawned at the animal, but unturned and unposed
        EXPECT_EQ(bt->rotation(), Quaternion::identity());
        // The head keeps the template's offset of (0, 0, 3) rather than the animal's (0, 1, 1).
        EXPECT_EQ(bt->Find("Head")->localPosition(), Vector3(0, 0, 3));
    }
    EXPECT_TRUE(deer);  // removal waits for the end of the frame
    Step();
    EXPECT_FALSE(deer);
    EXPECT_TRUE(body);
    // The body stays for five seconds. Two extra frames absorb the rounding down of the frame
    // count and the removal at the end of a frame.
    Step(static_cast<int>(5.0f / kFrame) + 2);
    EXPECT_FALSE(body);
}

INSTANTIATE_TEST_SUITE_P(Variants, DeathPoseTest,
                         ::testing::Values(PoseCase{true, false, true}, PoseCase{true, true, true},
                                           PoseCase{false, false, false}, PoseCase{false, true, true}),
                         [](const ::testing::TestParamInfo<PoseCase>& info) {
                             return std::string(info.param.status1 ? "Status1" : "Status5") +
                                    (info.param.director ? "WithDirector" : "Alone");
                         });

TEST_F(AnimalHealthTest, Status1DeathHandsTheFollowingCameraToTheBodyLookAtPoint) {
    TestDirector* director = AddDirector();
    Status1* health = MakeAnimal<Status1>();
    Step();
    // Marks this animal as the one the camera follows, which decides where the camera looks after
    // the death.
    director->ObjectLookAtRoot = health->gameObject();
    health->ApplyDamage(100);
    tg::GameObject* body = SpawnedBody();
    ASSERT_NE(body, nullptr);
    // The target is the head of the copy, not that of the template whose marker was set up.
    EXPECT_EQ(director->ObjectLookAt.get(), body->transform()->Find("Head")->gameObject());
    EXPECT_EQ(health->ragdollReplace.get(), body->GetComponent<AS_RagdollReplace>());
    EXPECT_EQ(health->actioncam.get(), director);
}

TEST_F(AnimalHealthTest, Status1DeathOfAnotherAnimalPointsTheCameraAtTheWholeBody) {
    TestDirector* director = AddDirector();
    Status1* health = MakeAnimal<Status1>();
    Step();
    // The camera follows a different animal, so the look-at point of the marker is not used and
    // the target is the body's top object.
    director->ObjectLookAtRoot = Make("OtherAnimal");
    health->ApplyDamage(100);
    EXPECT_EQ(director->ObjectLookAt.get(), SpawnedBody());
}

TEST_F(AnimalHealthTest, Status1DeathOnABodyWithoutMarkerPointsTheFollowingCameraAtTheWholeBody) {
    TestDirector* director = AddDirector();
    // This body has no AS_RagdollReplace, and therefore no look-at point to offer.
    tg::GameObject* carcass = Make("Carcass");
    carcass->transform()->SetPosition({0, -50, 0});
    Make("Head", carcass);
    Status1* health = MakeAnimal<Status1>(/*withBody=*/false);
    health->deadbody.push_back(tg::TemplateRef{nullptr, carcass, "Carcass"});
    Step();
    director->ObjectLookAtRoot = health->gameObject();
    health->ApplyDamage(100);
    // Searched for by hand because SpawnedBody recognises just names that begin with DeerDead.
    tg::GameObject* copy = nullptr;
    for (tg::GameObject* o : engine().AllObjects())
        if (o->name().rfind("Carcass", 0) == 0 && o != carcass) copy = o;
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(health->ragdollReplace);
    EXPECT_EQ(director->ObjectLookAt.get(), copy);
    EXPECT_EQ(copy->transform()->position(), Vector3(10, 0, 20));  // posed all the same
}

TEST_F(AnimalHealthTest, Status5DeathLeavesTheCameraTargetAlone) {
    TestDirector* director = AddDirector();
    Status5* health = MakeAnimal<Status5>();
    Step();
    tg::GameObject* head = health->transform()->Find("Head")->gameObject();
    director->ObjectLookAtRoot = health->gameObject();
    // Aimed at a part of the living animal, to show that a Status5 death does not move the target
    // to the body.
    director->ObjectLookAt = head;
    health->ApplyDamage(100);
    EXPECT_EQ(director->ObjectLookAt.get(), head);
    Step();
    EXPECT_FALSE(director->ObjectLookAt);  // the part went with the animal
}

TEST_F(AnimalHealthTest, RagdollReplaceLooksAtTheBodyTopWhenLeftUnset) {
    tg::GameObject* plain = Make("PlainBody");
    // A child named Head is present but must not be picked by its name: an unset marker falls back
    // to its own object, as soon as it is added.
    Make("Head", plain);
    auto* marker = plain->AddComponent<AS_RagdollReplace>();
    EXPECT_EQ(marker->LootAtObject.get(), plain);

    // A set look-at point inside a copied body points into the copy.
    tg::GameObject* copy = tg::Instantiate(engine(), tg::TemplateRef{nullptr, BodyTemplate(), "DeerDead"},
                                           {0, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<AS_RagdollReplace>()->LootAtObject.get(),
              copy->transform()->Find("Head")->gameObject());
}

}  // namespace
}  // namespace game::testing
