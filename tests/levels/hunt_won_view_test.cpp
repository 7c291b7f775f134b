// The won screen of a hunt and of the free hunt switches the rig off with its camera: the objective's own
// camera takes the hunter's last view, so the board stands over the hunt and not over black.
#include "../menus/menu_test_support.h"
#include "levels/mission.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace game::testing {
namespace {

struct WonCase {
    const char* list;
    const char* file;
};

class HuntWonView : public MenuFixture, public ::testing::WithParamInterface<WonCase> {};

TEST_P(HuntWonView, TheSceneCameraTakesTheHuntersLastView) {
    ASSERT_TRUE(LoadFromList(GetParam().list, GetParam().file));
    Step(30);
    auto* objective = engine().FindObjectOfType<mission>();
    ASSERT_TRUE(objective && objective->cam && objective->player);
    EXPECT_FALSE(objective->cam->activeSelf()) << "off while hunting";
    const tg::Camera* view = tg::Camera::main(engine());
    ASSERT_TRUE(view);
    const tg::Vector3 eye = view->transform()->position();
    const tg::Vector3 ahead = view->transform()->forward();
    for (const char* tag : {"Enemy", "aunti"})
        for (tg::GameObject* o : engine().FindGameObjectsWithTag(tag)) engine().Destroy(o);
    Step(3);
    ASSERT_FALSE(objective->player->activeSelf());
    const std::vector<tg::Camera*> drawing = tg::Camera::allCameras(engine());
    ASSERT_EQ(drawing.size(), 1u) << "one camera draws the hunt behind the board";
    EXPECT_EQ(drawing[0]->gameObject(), objective->cam.get());
    // Taken a few frames before the rig went off: the head bob moves the eye by millimetres a frame.
    EXPECT_LT((drawing[0]->transform()->position() - eye).magnitude(), 0.05f);
    EXPECT_GT(tg::Vector3::Dot(drawing[0]->transform()->forward(), ahead), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Hunts, HuntWonView,
                         ::testing::Values(WonCase{"hunts", "scenes/hunt_fox1.json"},
                                           WonCase{"hunts", "scenes/hunt_hippo4.json"},
                                           WonCase{"campaign", "scenes/free_hunt.json"}),
                         [](const auto& info) {
                             std::string f = info.param.file;
                             return f.substr(7, f.size() - 12);
                         });

}  // namespace
}  // namespace game::testing
