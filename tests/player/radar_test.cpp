#include "player/radar_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_system.h"
#include "platform/render/camera.h"
#include "player/arrow_direction.h"
#include "player/minimap_adjust_size.h"

namespace game {
namespace {

tg::Asset<tg::Texture> Picture(const std::string& name, int w, int h) {
    auto t = std::make_shared<tg::Texture>();
    t->width = w;
    t->height = h;
    return {t, "@test/" + name};
}

class RadarTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hunter = Make("Hunter");
        radar = hunter->AddComponent<RadarSystem>();
        radar->Size = 200;
        radar->Scale = 2;
        radar->Distance = 100;
        radar->EnemyTag = {"Enemy"};
        radar->Navtexture = {Picture("dot", 10, 10)};
        radar->NavCompass = Picture("compass", 40, 40);
    }
    tg::GameObject* Animal(tg::Vector3 at) {
        tg::GameObject* a = Make("Stag");
        a->SetTag("Enemy");
        a->transform()->SetPosition(at);
        return a;
    }
    int MarkersDrawn() {
        int n = 0;
        for (const auto& item : engine().system<tg::GuiSystem>()->drawList().items)
            if (item.texture == radar->Navtexture[0].get()) ++n;
        return n;
    }
    tg::GameObject* hunter = nullptr;
    RadarSystem* radar = nullptr;
};

TEST_F(RadarTest, ShowsWhatIsInRangeAndWhollyInsideTheCircle) {
    struct Case {
        tg::Vector3 at;
        bool shown;
    };
    // Scale 2: the radar's 200 pixels span 400 m, the range is 200 m and the 10-pixel marker is drawn at 5;
    // it is drawn when its centre is less than 98 pixels (196 m) from the middle.
    const Case cases[] = {
        {{0, 0, 150}, true},    // 150 m: in range and inside
        {{0, 0, 250}, false},   // out of range
        {{0, 0, 195}, true},    // just inside the circle with its whole marker
        {{0, 0, 197}, false},   // its edge would cross the circle: not drawn at all
        {{140, 0, 140}, false}, // 198 m, in range, but in the square's corner outside the circle
    };
    for (const Case& c : cases) {
        tg::GameObject* a = Animal(c.at);
        Step();
        EXPECT_EQ(MarkersDrawn(), c.shown ? 1 : 0) << c.at.x << "," << c.at.z;
        engine().Destroy(a);
        Step();
    }
}

TEST_F(RadarTest, AnAnimalShowsOnceThoughItsBodyAndHeadCarryTheTag) {
    struct Part {
        int parent;  // index of an earlier part, -1 for none
        const char* tag;
        tg::Vector3 at;
    };
    struct Case {
        const char* what;
        std::vector<Part> parts;
        int markers;
    };
    // Scale 2: a marker is drawn when its centre is less than 196 m from the hunter (see above).
    const Case cases[] = {
        {"body and head under the animal, as the templates have them",
         {{-1, "Untagged", {0, 0, 20}}, {0, "Enemy", {0, 1, 0}}, {0, "Untagged", {0, 1.1f, 0.6f}}, {2, "Enemy", {0, 0.3f, 0.2f}}}, 1},
        {"a head under its body", {{-1, "Enemy", {0, 0, 20}}, {0, "Enemy", {0, 1, 1}}}, 1},
        {"two animals", {{-1, "Untagged", {0, 0, 20}}, {0, "Enemy", {0, 1, 0}}, {0, "Enemy", {0, 1, 1}},
                         {-1, "Untagged", {30, 0, 0}}, {3, "Enemy", {0, 1, 0}}, {3, "Enemy", {0, 1, 1}}}, 2},
        {"the body past the edge, the head inside", {{-1, "Untagged", {0, 0, 197}}, {0, "Enemy", {0, 1, 0}}, {0, "Enemy", {0, 1, -3}}}, 1},
        {"a child of another tracked tag keeps its own", {{-1, "Enemy", {0, 0, 20}}, {0, "Bird", {0, 1, 1}}}, 2},
    };
    radar->EnemyTag = {"Enemy", "Bird"};
    radar->Navtexture = {Picture("dot", 10, 10), Picture("bird", 8, 8)};
    for (const Case& c : cases) {
        std::vector<tg::GameObject*> made;
        for (const Part& p : c.parts) {
            tg::GameObject* o = Make("Part", p.parent < 0 ? nullptr : made[p.parent]);
            o->SetTag(p.tag);
            o->transform()->SetLocalPosition(p.at);
            made.push_back(o);
        }
        auto markers = [&] {
            int n = 0;
            for (const auto& item : engine().system<tg::GuiSystem>()->drawList().items)
                n += item.texture == radar->Navtexture[0].get() || item.texture == radar->Navtexture[1].get();
            return n;
        };
        Step();
        EXPECT_EQ(markers(), c.markers) << c.what;
        for (size_t i = 0; i < made.size(); ++i)
            if (c.parts[i].parent < 0) engine().Destroy(made[i]);
        Step();
    }
}

// With the zones of two animals in the tag's list out of their animals' order (A's body, B's head, A's head,
// B's body), each animal's marker is drawn where its first listed zone shows, in the order of those zones.
TEST_F(RadarTest, EachAnimalsMarkerIsAtItsFirstListedZoneInListOrder) {
    tg::GameObject* a = Make("StagA");
    tg::GameObject* b = Make("StagB");
    a->transform()->SetPosition({0, 0, 20});
    b->transform()->SetPosition({-30, 0, 0});
    const struct {
        tg::GameObject* top;
        tg::Vector3 at;  // local
    } zones[] = {{a, {0, 1, 0}}, {b, {0, 1, 8}}, {a, {0, 1, 8}}, {b, {0, 1, 0}}};
    std::vector<tg::Vector3> where;
    for (const auto& z : zones) {
        tg::GameObject* o = Make("Zone", z.top);
        o->SetTag("Enemy");
        o->transform()->SetLocalPosition(z.at);
        where.push_back(o->transform()->position());
    }
    Step();
    std::vector<tg::Rect> drawn;
    for (const auto& item : engine().system<tg::GuiSystem>()->drawList().items)
        if (item.texture == radar->Navtexture[0].get()) drawn.push_back(item.rect);
    ASSERT_EQ(drawn.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        const tg::Vector2 p = radar->RadarPosition(where[k]);
        EXPECT_FLOAT_EQ(drawn[k].x + drawn[k].width / 2, p.x) << k;
        EXPECT_FLOAT_EQ(drawn[k].y + drawn[k].height / 2, p.y) << k;
    }
}

TEST_F(RadarTest, PlacesTheSquareByItsAlignment) {
    struct Case {
        Alignment alignment;
        tg::Vector2 corner;
    };
    radar->PositionOffset = {5, 7};
    for (Case c : {Case{Alignment::None, {5, 7}}, Case{Alignment::LeftTop, {5, 7}},
                   Case{Alignment::RightTop, {1085, 7}}, Case{Alignment::LeftBot, {5, 527}},
                   Case{Alignment::RightBot, {1085, 527}}, Case{Alignment::MiddleTop, {545, 207}},
                   Case{Alignment::MiddleBot, {545, 527}}}) {
        radar->PositionAlignment = c.alignment;
        Step();
        EXPECT_EQ(radar->inposition.x, c.corner.x) << static_cast<int>(c.alignment);
        EXPECT_EQ(radar->inposition.y, c.corner.y) << static_cast<int>(c.alignment);
    }
}

// With a design height the radar's pixels grow and shrink with the screen height; it spans the same metres.
TEST_F(RadarTest, ADesignHeightScalesTheRadarWithTheScreen) {
    struct Case {
        int width, height;
        float size, cornerX, cornerY;
    };
    radar->designHeight = 720;
    radar->PositionAlignment = Alignment::RightTop;
    radar->PositionOffset = {-16, 132};
    Animal({0, 0, 150});
    for (Case c : {Case{1280, 720, 200, 1064, 132}, Case{2400, 1080, 300, 2076, 198}, Case{854, 480, 200 / 1.5f, 854 - 200 / 1.5f - 16 / 1.5f, 88}}) {
        engine().info().screenWidth = c.width;
        engine().info().screenHeight = c.height;
        Step();
        EXPECT_NEAR(radar->inposition.x, c.cornerX, 0.01f) << c.height;
        EXPECT_NEAR(radar->inposition.y, c.cornerY, 0.01f) << c.height;
        const tg::Vector2 centre = radar->inposition + tg::Vector2{c.size / 2, c.size / 2};
        // 150 m ahead is 75 of the 200 design pixels up from the middle at 2 m a pixel.
        EXPECT_NEAR((radar->RadarPosition({0, 0, 150}) - centre).y, -75.0f * c.size / 200, 0.01f) << c.height;
        int markers = 0;
        for (const auto& item : engine().system<tg::GuiSystem>()->drawList().items) {
            if (item.texture == radar->NavCompass.get()) EXPECT_NEAR(item.rect.width, 40 * c.size / 200, 0.01f) << c.height;
            if (item.texture != radar->Navtexture[0].get()) continue;
            ++markers;
            EXPECT_NEAR(item.rect.width, 5 * c.size / 200, 0.01f) << c.height;  // 10 px at 2 m a pixel: 5
        }
        EXPECT_EQ(markers, 1) << c.height;
    }
}

TEST_F(RadarTest, BadSettingsDrawWhatCanBeDrawnAndLeaveTheGuiStateAsFound) {
    radar->Scale = 0;
    radar->EnemyTag = {"Enemy", "Bird"};  // two tags, one picture
    radar->MapRotation = true;
    hunter->transform()->SetEulerAngles({0, 30, 0});
    Animal({0, 0, 20});
    Step();
    EXPECT_EQ(radar->Scale, 1.0f);
    EXPECT_EQ(MarkersDrawn(), 1);
    // What it turned and tinted is put back, so drawing after it is neither turned nor tinted.
    const tg::Color before{0.3f, 0.6f, 0.9f, 1.0f};
    tg::GUI::color = before;
    tg::GUI::matrix = {};
    radar->OnGUI();
    EXPECT_EQ(tg::GUI::color.r, before.r);
    EXPECT_EQ(tg::GUI::color.a, before.a);
    EXPECT_TRUE(tg::GUI::matrix.IsIdentity());
    tg::GUI::color = tg::Color::white();
    radar->Player = nullptr;
    Step();
    EXPECT_EQ(MarkersDrawn(), 1);  // the radar centres on its own object again
}

TEST_F(RadarTest, TheMinimapIsATenthOfTheScreenWidthPerSizeUnit) {
    struct Case {
        int width, height;
        float side;
    };
    tg::GameObject* camObj = Make("Minimap camera");
    auto* cam = camObj->AddComponent<tg::Camera>();
    auto* minimap = Make("Minimap")->AddComponent<MinimapAdjustSize>();
    minimap->minimapCamera = cam;
    minimap->borderTexture = Picture("frame", 64, 64);
    for (Case c : {Case{1080, 1920, 216}, Case{1280, 720, 256}, Case{1285, 720, 256}}) {
        engine().info().screenWidth = c.width;
        engine().info().screenHeight = c.height;
        Step();
        EXPECT_EQ(minimap->side(), c.side);
        const tg::Rect px = cam->pixelRect();
        EXPECT_NEAR(px.x, 10, 0.01f);
        EXPECT_NEAR(px.y, c.height - c.side - 10, 0.01f);  // bottom-left origin: 10 px below the top
        EXPECT_NEAR(px.width, c.side, 0.01f);
        const auto& items = engine().system<tg::GuiSystem>()->drawList().items;
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().rect.x, 10);
        EXPECT_EQ(items.back().rect.y, 10);
        EXPECT_EQ(items.back().rect.width, c.side);
    }
    minimap->minimapCamera = nullptr;
    Step();  // no camera: nothing to place, no crash
}

TEST_F(RadarTest, TheMinimapsShadeGoesOverItsCameraAndOnlyTheFrameIntoTheGui) {
    // The shade is laid into the camera's kept picture (blended when the view is drawn anew), the frame
    // over it in the GUI.
    auto* cam = Make("Minimap camera")->AddComponent<tg::Camera>();
    auto* minimap = Make("Minimap")->AddComponent<MinimapAdjustSize>();
    minimap->minimapCamera = cam;
    minimap->borderTexture = Picture("frame", 64, 64);
    minimap->effectTexture = Picture("shade", 64, 64);
    Step();
    EXPECT_EQ(cam->overlay, minimap->effectTexture.ptr);
    bool frame = false;
    for (const tg::GuiDrawItem& item : engine().system<tg::GuiSystem>()->drawList().items) {
        EXPECT_NE(item.texture, minimap->effectTexture.get());
        frame = frame || item.texture == minimap->borderTexture.get();
    }
    EXPECT_TRUE(frame);
}

TEST_F(RadarTest, TheArrowTurnsTowardsTheStoredObjectiveAndKeepsStillWithoutOne) {
    tg::GameObject* arrowObj = Make("Arrow");
    auto* arrow = arrowObj->AddComponent<ArrowDirection>();
    arrow->rotationSpeed = 5.0f;
    tg::GameObject* east = Make("East");
    east->transform()->SetPosition({10, 0, 0});
    tg::GameObject* west = Make("West");
    west->transform()->SetPosition({-10, 0, 0});
    arrow->target = {east, west};
    Step(120);
    EXPECT_NEAR(tg::Vector3::Angle(arrowObj->transform()->forward(), tg::Vector3::right()), 0.0f, 1.0f);
    store().SetInt("Objectives", 1);
    Step(120);
    EXPECT_NEAR(tg::Vector3::Angle(arrowObj->transform()->forward(), tg::Vector3::left()), 0.0f, 1.0f);
    store().SetInt("Objectives", 5);  // past the end
    const tg::Quaternion held = arrowObj->transform()->rotation();
    Step(10);
    EXPECT_EQ(tg::Quaternion::Angle(arrowObj->transform()->rotation(), held), 0.0f);
}

}  // namespace
}  // namespace game
