// The shipped practice range, loaded headless: what its rig, guns, animals, pond and targets promise the
// components that run on them, and a few shots that use the whole chain from bullet to dead body.
#include "test_paths.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ballistics/animal_health.h"
#include "ballistics/as_bullet.h"
#include "ballistics/as_bullet_hiter.h"
#include "ballistics/as_ragdoll_replace.h"
#include "ballistics/dummy_target.h"
#include "ballistics/hit_zones.h"
#include "ballistics/ragdoll_force.h"
#include "platform/anim/animation_player.h"
#include "platform/app/engine_setup.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_list.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_ref.h"
#include "platform/store/store.h"
#include "player/arrow_direction.h"
#include "player/change_weapon.h"
#include "player/fps_controller.h"
#include "player/fps_input_controller.h"
#include "player/gun.h"
#include "shared/shared_state.h"
#include "shared/stored_keys.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWeaponLayer = 8;
const char* kRange = "scenes/range.json";

class RangeScene : public ::testing::Test {
protected:
    // Loads the range with "GunSelect" at `gunSelect` (the store is written before any component runs).
    void Load(int gunSelect = 0) {
        game::ResetSharedState();
        tg::EngineOptions options;
        options.info.headless = true;
        options.info.contentDir = TALLGRASS_CONTENT_DIR;
        options.store = tg::OpenMemoryStore();
        options.store->SetInt(game::keys::GunSelect, gunSelect);
        options.store->SetString(game::keys::BulletCam, game::keys::False);  // see below
        engine_ = tg::MakeEngine(std::move(options));
        problems_ = tg::LoadSceneFile(*engine_, kRange);
        // These tests count shots and settling in game frames; the action camera's and the bullet cam's
        // slow motion would stretch them. Both are tested on the range by their own scenarios.
        if (tg::GameObject* director = engine_->Find("/ActionCamera")) director->SetActive(false);
        Step();
    }
    void TearDown() override {
        engine_.reset();
        game::ResetSharedState();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
    }
    tg::Engine& engine() { return *engine_; }
    tg::GameObject* Find(const std::string& path) { return engine_->Find(path); }
    // A part of the rig by its path below the body ("FPSCamera/Gun2"), found even when switched off.
    tg::GameObject* Rig(const std::string& path) {
        tg::GameObject* player = engine_->FindWithTag("Player");
        tg::Transform* t = player ? player->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    tg::Transform* Eye() { return Rig("FPSCamera")->transform(); }

    // Every live animal of the scene: the objects carrying a health component.
    std::vector<game::AnimalHealth*> Animals() { return engine_->FindObjectsOfType<game::AnimalHealth>(); }

    // A copy of the hunting rifle's bullet, fired from `from` towards `at` the way the rifle fires it.
    void Fire(tg::Vector3 from, tg::Vector3 at) {
        const tg::TemplateRef& bullet = Rig("FPSCamera/Gun1")->GetComponent<game::Gun>()->Bullets;
        tg::GameObject* b = tg::Instantiate(*engine_, bullet, from, tg::Quaternion::identity());
        ASSERT_NE(b, nullptr);
        b->transform()->SetForward(at - from);
    }

    std::unique_ptr<tg::Engine> engine_;
    std::vector<tg::SceneProblem> problems_;
};

// Names of every object below `t`, as paths relative to it ("Neck/Head").
void CollectPaths(const tg::Transform* t, const std::string& prefix, std::vector<std::string>& out) {
    for (const tg::Transform* c : t->children()) {
        const std::string path = prefix.empty() ? c->gameObject()->name() : prefix + "/" + c->gameObject()->name();
        out.push_back(path);
        CollectPaths(c, path, out);
    }
}

TEST_F(RangeScene, LoadsCleanAndIsSceneFifteenOfTheCampaign) {
    Load();
    for (const auto& p : problems_) ADD_FAILURE() << p.text();
    std::vector<tg::SceneProblem> listProblems;
    auto list = tg::ReadSceneList(TALLGRASS_CONTENT_DIR, "campaign", listProblems);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->scenes.size(), 17u);  // menus, ten levels, free hunt, intro, continue, range, ads panel
    EXPECT_EQ(list->scenes[15], kRange);
}

TEST_F(RangeScene, RigHasTheNamedCamerasAndTheWeaponLayerIsDrawnOnlyByTheWeaponCamera) {
    Load();
    tg::GameObject* player = engine().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(engine().FindGameObjectsWithTag("Player").size(), 1u);
    for (bool has : {player->GetComponent<game::FPSController>() != nullptr,
                     player->GetComponent<game::FPSInputController>() != nullptr,
                     player->GetComponent<game::ChangeWeapon>() != nullptr,
                     player->GetComponent<tg::CharacterMotor>() != nullptr})
        EXPECT_TRUE(has);

    tg::GameObject* eye = Rig("FPSCamera");
    tg::GameObject* gunView = Rig("FPSCamera/GunView");
    ASSERT_NE(eye, nullptr);
    ASSERT_NE(gunView, nullptr);
    EXPECT_EQ(eye->tag(), "MainCamera");
    EXPECT_NE(eye->GetComponent<tg::AudioListener>(), nullptr);
    auto* world = eye->GetComponent<tg::Camera>();
    auto* weapon = gunView->GetComponent<tg::Camera>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(world->cullingMask & (1 << kWeaponLayer), 0);
    EXPECT_EQ(weapon->cullingMask, 1 << kWeaponLayer);
    EXPECT_GT(weapon->depth, world->depth);
    EXPECT_EQ(weapon->clearFlags, tg::CameraClearFlags::Depth);
    EXPECT_EQ(tg::Camera::main(engine()), world);

    // Every renderer of a gun, and the objective arrow, is on the weapon layer, and nothing else is.
    for (auto* r : engine().FindObjectsOfType<tg::MeshRenderer>(true)) {
        const bool inView = r->GetComponentInParent<game::Gun>() != nullptr || r->GetComponent<game::ArrowDirection>();
        EXPECT_EQ(r->gameObject()->layer() == kWeaponLayer, inView) << r->gameObject()->name();
    }
}

TEST_F(RangeScene, TheStoredGunChoiceIsTheOneGunInHand) {
    const struct {
        int gunSelect;
        const char* object;
    } cases[] = {{0, "Gun1"}, {1, "Gun2"}, {2, "Gun3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        Load(c.gunSelect);
        Step(3);
        auto* holder = engine().FindWithTag("Player")->GetComponent<game::ChangeWeapon>();
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->Guns.size(), 3u);
        for (const char* name : {"Gun1", "Gun2", "Gun3"}) {
            tg::GameObject* g = Rig(std::string("FPSCamera/") + name);
            ASSERT_NE(g, nullptr) << name;
            EXPECT_EQ(g->activeSelf(), std::string(name) == c.object) << name;
        }
        game::Gun* gun = holder->CurrentGun.get();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->gameObject()->name(), c.object);
        EXPECT_EQ(gun->NormalCamera.get(), Eye()->gameObject()->GetComponent<tg::Camera>());
        EXPECT_TRUE(gun->Bullets);
        EXPECT_TRUE(gun->Shell);
        EXPECT_TRUE(gun->ShellSpawn);
        EXPECT_TRUE(gun->CrosshairImg);
        EXPECT_TRUE(gun->SoundGunFire);
        auto* clips = gun->GetComponent<tg::AnimationPlayer>();
        ASSERT_NE(clips, nullptr);
        for (const std::string& clip : {gun->IdlePose, gun->ShootPose, gun->ReloadPose, gun->BoltPose})
            EXPECT_TRUE(clips->HasState(clip)) << clip;
        if (c.gunSelect == 2) {
            EXPECT_GE(gun->ZoomFOVLists.size(), 4u);
            EXPECT_TRUE(gun->CrosshairZoom);
            EXPECT_TRUE(gun->gunview1);
        }
        // A fire command through the holder sends a bullet from the eye (once the fire rate allows one).
        Step(20);
        holder->Shoot();
        Step();
        tg::GameObject* bullet = engine().FindWithTag("Bullet");
        ASSERT_NE(bullet, nullptr);
        EXPECT_LT(tg::Vector3::Distance(bullet->GetComponent<game::AS_Bullet>()->initialPosition, Eye()->position()), 0.5f);
    }
}

TEST_F(RangeScene, EveryAnimalHasHeadAndBodyZonesAndADeadBodyPosedByName) {
    Load();
    auto animals = Animals();
    ASSERT_GE(animals.size(), 12u);
    for (game::AnimalHealth* a : animals) {
        tg::GameObject* animal = a->gameObject();
        SCOPED_TRACE(animal->name());
        auto* clips = animal->GetComponent<tg::AnimationPlayer>();
        ASSERT_NE(clips, nullptr);
        EXPECT_TRUE(clips->HasState("idle"));
        EXPECT_TRUE(clips->HasState("run"));
        int heads = 0, bodies = 0;
        for (auto* zone : animal->GetComponentsInChildren<game::AS_BulletHiter>()) {
            EXPECT_EQ(zone->gameObject()->tag(), "Enemy");
            EXPECT_NE(zone->GetComponent<tg::Collider>(), nullptr);
            EXPECT_EQ(zone->RootObject.get(), animal);
            heads += dynamic_cast<game::Hit_Head*>(zone) != nullptr;
            bodies += dynamic_cast<game::Hit_Body*>(zone) != nullptr;
        }
        EXPECT_EQ(heads, 1);
        EXPECT_EQ(bodies, 1);

        ASSERT_FALSE(a->deadbody.empty());
        tg::GameObject* body = tg::Instantiate(engine(), a->deadbody[0], {0, 200, 0}, tg::Quaternion::identity());
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->GetComponentsInChildren<tg::RigidBody>().empty());
        EXPECT_NE(body->GetComponent<game::RagdollForce>(), nullptr);
        EXPECT_NE(body->GetComponent<game::AS_RagdollReplace>(), nullptr);
        EXPECT_EQ(body->GetComponent<game::AnimalHealth>(), nullptr);
        EXPECT_TRUE(body->GetComponentsInChildren<game::AS_BulletHiter>().empty());
        // The pose copy pairs parts by name, level by level: the body's top parts are the animal's, and
        // every part below them is named after one of the animal's.
        ASSERT_NE(body->transform()->Find("Body"), nullptr);
        for (const tg::Transform* top : body->transform()->children())
            EXPECT_NE(animal->transform()->Find(top->gameObject()->name()), nullptr) << top->gameObject()->name();
        std::vector<std::string> deadParts;
        CollectPaths(body->transform(), "", deadParts);
        for (const std::string& part : deadParts) {
            const std::string leaf = part.substr(part.find_last_of('/') + 1);
            EXPECT_NE(animal->transform()->FindDeep(leaf), nullptr) << part;
        }
        engine().Destroy(body);
    }
}

TEST_F(RangeScene, AnimalsStandOnTheGroundInClearSightOfTheHunter) {
    Load();
    Step(30);  // the hunter settles on the ground and the view bob lifts the camera
    auto* terrain = engine().FindObjectOfType<tg::Terrain>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->gameObject()->tag(), "scene");
    tg::PhysicsWorld* physics = tg::Physics(engine());
    const tg::Vector3 eye = Eye()->position();
    for (game::AnimalHealth* a : Animals()) {
        tg::Transform* t = a->transform();
        SCOPED_TRACE(a->gameObject()->name());
        EXPECT_NEAR(t->position().y, terrain->SampleHeight(t->position()), 0.2f);
        // The first thing a ray from the eye to the middle of the animal's body meets is that animal.
        const tg::Vector3 target = t->Find("Body")->position();
        tg::RaycastHit hit;
        ASSERT_TRUE(physics->Raycast(eye, (target - eye).normalized(), hit, 1000.0f));
        EXPECT_EQ(hit.collider->transform()->root(), t) << "blocked by " << hit.collider->gameObject()->name();
    }
    tg::RaycastHit ground;
    ASSERT_TRUE(physics->Raycast(eye, tg::Vector3::down(), ground, 10.0f));
    EXPECT_NEAR(ground.distance, 1.65f, 0.1f);
}

TEST_F(RangeScene, HeadShotsKillEachKindAndTheBodyFallsOver) {
    // One animal of each kind, standing still so the aim holds. A head zone takes three times the
    // bullet's 10 damage, so a kill takes hp / 30 shots at most (fewer when a bullet also strikes the body).
    const struct {
        const char* animal;
        const char* deadBody;
    } cases[] = {{"Fox1", "FoxDead"},   {"Stag1", "StagDead"},   {"Wolf1", "WolfDead"},
                 {"Boar2", "BoarDead"}, {"Rhino1", "RhinoDead"}, {"Hippo1", "HippoDead"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animal);
        Load();
        Step(30);
        tg::GameObject* animal = Find(std::string("/") + c.animal);
        ASSERT_NE(animal, nullptr);
        animal->GetComponent<tg::AnimationPlayer>()->enabled = false;
        const int most = (animal->GetComponent<game::AnimalHealth>()->hp + 29) / 30;
        int fired = 0;
        while (Find(std::string("/") + c.animal) && fired < most + 3) {
            const tg::Vector3 head = animal->transform()->Find("Neck/Head")->position();
            Fire(Eye()->position(), head);
            ++fired;
            Step(12);  // 0.2 s: ten physics steps carry the bullet 300 m
        }
        EXPECT_LE(fired, most);
        EXPECT_EQ(game::Status5::died, 1);
        EXPECT_NE(engine().FindWithTag("Enemy"), nullptr) << "the other animals stay";
        tg::GameObject* body = Find(std::string("/") + c.deadBody);
        ASSERT_NE(body, nullptr);
        Step(30);
        Step(150);  // 2.5 s: it has landed; it lies for 5 s in all
        ASSERT_NE(Find(std::string("/") + c.deadBody), nullptr);
        const tg::Transform* torso = body->transform()->Find("Body");
        ASSERT_NE(torso, nullptr);
        EXPECT_LT(tg::Vector3::Dot(torso->up(), tg::Vector3::up()), 0.5f) << "still standing";
    }
}

TEST_F(RangeScene, BulletsThrowBloodFromAnimalsAndASplashFromThePondThatLeaveWhenSpent) {
    const struct {
        const char* target;
        const char* effect;
    } cases[] = {{"Stag1", "FxBlood"}, {"Pond", "FxSplash"}, {"Rock1", "FxDust"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Load();
        tg::Transform* t = Find(std::string("/") + c.target)->transform();
        const tg::Vector3 aim = t->Find("Body") ? t->Find("Body")->position() : t->position() + tg::Vector3(0, 0.3f, 0);
        Fire(aim + tg::Vector3(0, 6, -3), aim);
        Step(3);
        EXPECT_NE(Find(std::string("/") + c.effect), nullptr);
        Step(150);  // every effect leaves by itself once its particles are gone, well before its spawner's 7 s
        EXPECT_EQ(Find(std::string("/") + c.effect), nullptr);
        const std::string tag = std::string(c.target) == "Pond" ? "Water" : std::string(c.target) == "Rock1" ? "scene" : "";
        if (!tag.empty()) {
            EXPECT_EQ(t->gameObject()->tag(), tag);
        }
    }
}

TEST_F(RangeScene, AKnockedOverPracticeTargetStandsUpAgain) {
    Load();
    Step(30);
    tg::GameObject* range = Find("/Target1");
    ASSERT_NE(range, nullptr);
    auto* dummy = range->GetComponent<game::DummyTarget>();
    ASSERT_NE(dummy, nullptr);
    ASSERT_TRUE(dummy->Target);
    tg::GameObject* target = dummy->Target.get();
    const tg::Vector3 board = target->transform()->Find("Board")->position();
    const tg::Vector3 standing = target->transform()->position();
    Fire(Eye()->position(), board + tg::Vector3(0, 0.3f, 0));
    Step(60);
    EXPECT_LT(tg::Vector3::Dot(target->transform()->up(), tg::Vector3::up()), 0.9f) << "not knocked over";
    Step(330);  // the target is put back 5 s after the knock was noticed
    EXPECT_GT(tg::Vector3::Dot(target->transform()->up(), tg::Vector3::up()), 0.99f);
    EXPECT_LT(tg::Vector3::Distance(target->transform()->position(), standing), 0.1f);
}

}  // namespace
