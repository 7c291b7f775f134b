// The whole road of one shot in one scene: input (a still finger on the fire zone, or the mouse button)
// -> input controller -> weapon holder -> rifle -> bullet copy -> ray casts -> hit zones -> health ->
// the animal's death, its dead body and the counters.
#include <gtest/gtest.h>

#include "../player/rifle_rig.h"
#include "ballistics/animal_health.h"
#include "ballistics/as_bullet.h"
#include "ballistics/hit_zones.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/template_data.h"
#include "shared/shared_state.h"

namespace game {
namespace {

class RifleToAnimal : public testing::GameFixture, public ::testing::WithParamInterface<bool> {
protected:
    void Build() {
        engine().BeginConstruction();
        testing::RifleRigOptions o;
        o.gunSelect = 0;
        o.withInput = true;
        rig = testing::BuildRifleRig(engine(), o);
        rig.body->AddComponent<tg::CharacterMotor>()->gravity = 0.0f;
        rig.input->touchShoot.Position = TouchPosition::TopRight;
        rig.input->touchShoot.ImgBG = testing::MakeTexture(4, 4);

        // A real bullet template (as a file would hold it) in place of the rig's marker.
        rig.gun->Bullets = Template("Bullet", R"({"name": "Bullet", "tag": "Bullet", "components": [
            {"type": "RigidBody", "useGravity": false}, {"type": "AS_Bullet"}]})");

        // The animal's dead body: parts named like the living animal's, so its pose is copied.
        auto dead = Template("DeadDeer", R"({"name": "DeadDeer", "children": [{"name": "Head"}, {"name": "Body"}]})");

        deer = Make("Deer");
        deer->transform()->SetPosition({0, 1.6f, 15});
        auto* health = deer->AddComponent<Status5>();
        health->hp = 30;
        health->deadbody.push_back(dead);
        Zone<Hit_Body>("Body", {0, -0.4f, 0.5f}, {2.5f, 1.2f, 2.5f});
        Zone<Hit_Head>("Head", {0, 0.6f, -0.6f}, {0.8f, 0.8f, 0.8f});
        engine().EndConstruction();
        Step(20);
    }
    // A template as a file would hold it.
    static tg::TemplateRef Template(const std::string& name, const char* json) {
        auto t = std::make_shared<tg::TemplateData>();
        t->path = t->file = "@test/" + name;
        t->root = nlohmann::json::parse(json);
        return tg::TemplateRef{t, nullptr, t->path};
    }
    template <class Z> void Zone(const char* name, tg::Vector3 at, tg::Vector3 size) {
        tg::GameObject* z = Make(name, deer);
        z->SetTag("Enemy");
        z->transform()->SetLocalPosition(at);
        z->AddComponent<tg::BoxCollider>()->size = size;
        z->AddComponent<Z>();
    }
    testing::RifleRig rig;
    tg::GameObject* deer = nullptr;
};

TEST_P(RifleToAnimal, HeldFireKillsTheAnimalAndLeavesItsBody) {
    Build();
    tg::Ref<tg::GameObject> alive = deer;
    tg::InputFrame fire;
    if (GetParam()) {
        tg::Touch t;
        t.fingerId = 0;
        t.position = {1150, 720 - 620};  // the fire zone, top right
        t.phase = tg::TouchPhase::Began;
        fire.touches.push_back(t);
    } else {
        fire.keys.push_back(tg::Key::Mouse0);  // "Fire1"
    }
    input().Hold(fire);
    ASSERT_TRUE(StepUntil([&] { return Status5Shared::died == 1; }, 60 * 20));
    Step(2);
    EXPECT_FALSE(alive);  // the animal is gone ...
    EXPECT_NE(engine().Find("DeadDeer"), nullptr);  // ... and its body lies in its place
    EXPECT_GE(ScoreShared::kills, 1);
    EXPECT_EQ(ScoreShared::score, ScoreShared::kills * 5);
    EXPECT_EQ(TimerClass3Shared::enemyLength, ScoreShared::kills);
}

INSTANTIATE_TEST_SUITE_P(Branches, RifleToAnimal, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

}  // namespace
}  // namespace game
