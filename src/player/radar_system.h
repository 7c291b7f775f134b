#pragma once
// A square radar in the GUI: a background, one marker per tracked object in range (found by tag, one marker
// image per tag; tagged objects under one top object, an animal's hit zones, show as one) and a compass in
// the middle. With `MapRotation` the markers turn with the heading (heading
// up); without it north stays up and the compass turns. GUI pixels, origin top-left.
//
// Radar position of a world point q (P the player, o the corner, S the size, k the scale; with a design
// height, S = Size * f and k = Scale / f for f = screen height / designHeight):
//   x = o.x + ((q.x - P.x) + S*k/2) / k,   y = o.y + (S*k/2 - (q.z - P.z)) / k
// A marker is drawn only when it lies wholly inside the radar circle; nothing is clipped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"

namespace tg {
class Fields;
}

namespace game {

enum class Alignment : int { None = 0, LeftTop, RightTop, LeftBot, RightBot, MiddleTop, MiddleBot };

class RadarSystem : public tg::Behaviour {
public:
    tg::Vector2 inposition;  // top-left corner, recomputed each frame
    float Size = 400.0f;
    float Distance = 100.0f;
    float Alpha = 0.5f;
    std::vector<tg::Asset<tg::Texture>> Navtexture;  // one per EnemyTag entry
    std::vector<std::string> EnemyTag;
    tg::Asset<tg::Texture> NavCompass;
    tg::Asset<tg::Texture> NavBG;
    tg::Vector2 PositionOffset;
    float Scale = 1.0f;  // world units per radar pixel
    Alignment PositionAlignment = Alignment::None;
    bool MapRotation = false;
    tg::Ref<tg::GameObject> Player;  // the centre; the radar's own object when unset
    bool Show = true;
    tg::Color ColorMult = tg::Color::white();
    // Above 0: Size, PositionOffset and the pictures are pixels of a screen this high and grow or shrink
    // with the real one (the span in metres stays), as the skins' fonts do; 0: screen pixels.
    float designHeight = 0.0f;

    void fields(tg::Fields& f) override;
    void Update() override;
    void OnGUI() override;

    // Where `world` shows on the radar (GUI pixels); (0, 0) without a player.
    tg::Vector2 RadarPosition(tg::Vector3 world) const;

private:
    float Fit() const;  // screen height / designHeight, or 1
    void DrawMarkers(tg::Vector2 centre);
    void ReportOnce(const std::string& problem);
    bool reported_ = false;
    // A zone shown in this pass: its top object, where it shows, its place in the tag's list, and whether it
    // is its top object's first (the one given the marker). Kept between passes: a pass allocates nothing.
    struct Shown {
        const tg::Transform* top;
        tg::Vector2 at;
        uint32_t order;
        bool first;
    };
    std::vector<Shown> shown_, byTop_;
};

}  // namespace game
