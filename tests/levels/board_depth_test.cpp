// The score display's money and hit frames share the screen's corners with the pause dialog, the
// health-out screen and the hunts' won screen (a level's end hides the display): each board and its
// buttons must be drawn above them, and the buttons on a board still take the press. On the shipped scenes.
#include <cmath>
#include <functional>

#include "../menus/menu_test_support.h"
#include "levels/score.h"
#include "play/game_play.h"
#include "shared/screen_frame.h"

namespace game::testing {
namespace {

struct BoardCase {
    const char* name;
    const char* list;
    const char* file;
    bool escape;                               // the board opens with the Escape key
    std::function<void(tg::Engine&)> open;     // or so
};

class BoardDepth : public MenuFixture, public ::testing::WithParamInterface<BoardCase> {};
class PauseOverScore : public MenuFixture {};

const BoardCase kBoards[] = {
    {"PauseDialog", "campaign", "scenes/level2.json", true, nullptr},
    {"HealthOut", "campaign", "scenes/level2.json", false,
     [](tg::Engine& e) { e.FindObjectOfType<GamePlay>()->playerHealth = 5.0f; }},
    {"HuntWon", "hunts", "scenes/hunt_fox1.json", false,
     [](tg::Engine& e) {
         for (const char* tag : {"Enemy", "aunti"})
             for (tg::GameObject* o : e.FindGameObjectsWithTag(tag)) e.Destroy(o);
     }},
};

TEST_P(BoardDepth, TheBoardAndItsButtonsDrawAboveTheScoreFrames) {
    ASSERT_TRUE(LoadFromList(GetParam().list, GetParam().file));
    Step(10);
    if (GetParam().escape) PressKey(tg::Key::Escape);
    if (GetParam().open) GetParam().open(engine());
    Step(5);
    const Score* score = engine().FindObjectOfType<Score>();
    ASSERT_TRUE(score);
    const tg::Texture* frames[] = {score->scoree.get(), score->kill.get()};
    // The board: the largest picture that does not fill the screen.
    const float W = static_cast<float>(engine().info().screenWidth), H = static_cast<float>(engine().info().screenHeight);
    const tg::Texture* board = nullptr;
    float boardArea = 0.0f;
    for (const tg::GuiDrawItem& item : Drawn().items) {
        const float area = std::fabs(item.rect.width * item.rect.height);
        if (item.widget == tg::GuiWidget::Texture && item.texture && area < 0.9f * W * H && area > boardArea) {
            board = item.texture;
            boardArea = area;
        }
    }
    ASSERT_TRUE(board) << GetParam().name << ": no board";
    int lastFrame = -1, firstBoard = -1, firstBoardDepth = -1;
    const auto& quads = Drawn().quads;
    for (int k = 0; k < static_cast<int>(quads.size()); ++k) {
        if (quads[k].texture == frames[0] || quads[k].texture == frames[1]) lastFrame = k;
        if (quads[k].texture == board && firstBoard < 0) firstBoard = k;
        if (quads[k].depth == kBoardDepth && firstBoardDepth < 0) firstBoardDepth = k;
    }
    ASSERT_GE(lastFrame, 0) << GetParam().name << ": the score frames are not drawn";
    EXPECT_GT(firstBoard, lastFrame) << GetParam().name << ": a score frame is drawn over the board";
    EXPECT_GT(firstBoardDepth, lastFrame) << GetParam().name << ": a score frame is drawn over the board's buttons";
    int boardButtons = 0;
    for (const tg::GuiDrawItem& item : Drawn().items)
        if (item.widget == tg::GuiWidget::Button && item.depth == kBoardDepth) ++boardButtons;
    EXPECT_GE(boardButtons, 2) << GetParam().name << ": the board's buttons are not drawn at its depth";
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardDepth, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause board lies over the money frame in the top-left corner; its buttons still work there.
TEST_F(PauseOverScore, ThePauseDialogsButtonsTakeThePressAboveTheScoreFrames) {
    ASSERT_TRUE(LoadFromList("campaign", "scenes/level2.json"));
    Step(10);
    PressKey(tg::Key::Escape);
    ASSERT_TRUE(GamePlay::isPause);
    ASSERT_TRUE(Press(4));  // resume
    EXPECT_FALSE(GamePlay::isPause);
}

}  // namespace
}  // namespace game::testing
