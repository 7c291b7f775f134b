#include "player/radar_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/gui/gui.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(RadarSystem, "RadarSystem");

void RadarSystem::fields(tg::Fields& f) {
    f("inposition", inposition);
    f("Size", Size);
    f("Distance", Distance);
    f("Alpha", Alpha);
    f("Navtexture", Navtexture);
    f("EnemyTag", EnemyTag);
    f("NavCompass", NavCompass);
    f("NavBG", NavBG);
    f("PositionOffset", PositionOffset);
    f("Scale", Scale);
    f.Enum("PositionAlignment", PositionAlignment,
           {"None", "LeftTop", "RightTop", "LeftBot", "RightBot", "MiddleTop", "MiddleBot"});
    f("MapRotation", MapRotation);
    f("Player", Player);
    f("Show", Show);
    f("ColorMult", ColorMult);
    f("designHeight", designHeight);
}

float RadarSystem::Fit() const {
    return tg::DesignScale(ScreenHeight(), designHeight);
}

void RadarSystem::Update() {
    if (!Player) Player = gameObject();
    if (Scale <= 0.0f) {
        ReportOnce("Scale must be above 0; using 1");
        Scale = 1.0f;
    }
    if (EnemyTag.empty()) ReportOnce("no tags to track; only the background and compass are drawn");
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    const float halfW = std::floor(W / 2.0f);
    const float S = Size * Fit();
    const tg::Vector2 offset = PositionOffset * Fit();
    switch (PositionAlignment) {
        case Alignment::None: inposition = offset; break;
        case Alignment::LeftTop: inposition = tg::Vector2{0, 0} + offset; break;
        case Alignment::RightTop: inposition = tg::Vector2{W - S, 0} + offset; break;
        case Alignment::LeftBot: inposition = tg::Vector2{0, H - S} + offset; break;
        case Alignment::RightBot: inposition = tg::Vector2{W - S, H - S} + offset; break;
        // One radar height below the top edge, unlike the corner placements.
        case Alignment::MiddleTop: inposition = tg::Vector2{halfW - S / 2, S} + offset; break;
        case Alignment::MiddleBot: inposition = tg::Vector2{halfW - S / 2, H - S} + offset; break;
    }
}

tg::Vector2 RadarSystem::RadarPosition(tg::Vector3 q) const {
    if (!Player) return {0, 0};
    const tg::Vector3 p = Player->transform()->position();
    const float S = Size * Fit(), k = (Scale > 0.0f ? Scale : 1.0f) / Fit();
    return {inposition.x + ((q.x - p.x) + S * k / 2) / k, inposition.y + (S * k / 2 - (q.z - p.z)) / k};
}

void RadarSystem::OnGUI() {
    const float S = Size * Fit();
    if (NavBG) tg::GUI::DrawTexture({inposition.x, inposition.y, S, S}, NavBG.get());
    if (!Show) return;
    const tg::Color savedColor = tg::GUI::color;
    const tg::GuiMatrix savedMatrix = tg::GUI::matrix;
    const tg::Vector2 centre = inposition + tg::Vector2{S / 2, S / 2};
    const float yaw = transform()->eulerAngles().y;
    tg::GUI::color = tg::Color(ColorMult.r, ColorMult.g, ColorMult.b, Alpha);
    if (MapRotation) tg::GUI::RotateAroundPivot(-yaw, centre);
    DrawMarkers(centre);
    tg::GUI::RotateAroundPivot(yaw, centre);  // undoes the map turn, or turns the compass alone
    if (NavCompass) {
        const float w = NavCompass->width * Fit(), h = NavCompass->height * Fit();
        tg::GUI::DrawTexture({centre.x - w / 2, centre.y - h / 2, w, h}, NavCompass.get());
    }
    // Leave the pass as we found it, so whatever this component draws next is neither tinted nor turned.
    tg::GUI::color = savedColor;
    tg::GUI::matrix = savedMatrix;
}

void RadarSystem::DrawMarkers(tg::Vector2 centre) {
    if (!Player) return;
    if (Navtexture.size() < EnemyTag.size()) ReportOnce("fewer marker images than tags; those tags are not shown");
    const tg::Vector3 playerPos = Player->transform()->position();
    const float range = Distance * Scale;
    const float shrink = std::fmax(Scale, 1.0f) / Fit(), S = Size * Fit();
    for (size_t i = 0; i < EnemyTag.size() && i < Navtexture.size(); ++i) {
        const tg::Texture* marker = Navtexture[i].get();
        if (!marker) continue;
        const float w = marker->width / shrink, h = marker->height / shrink;
        // An animal tags its body and its head hit zone alike (hits and scoring find them by it), both under
        // its top object, where the hits take its health: one marker per top object, at the first zone shown.
        // The zones shown, sorted by top object (then their order), give each top object's first: with
        // hundreds of animals in range a list searched per zone cost more than the rest of a frame, and a
        // set of them made and freed a node per marker every frame.
        shown_.clear();
        for (tg::GameObject* obj : FindGameObjectsWithTag(EnemyTag[i])) {
            const tg::Vector3 q = obj->transform()->position();
            if (tg::Vector3::Distance(q, playerPos) > range) continue;
            const tg::Vector2 p = RadarPosition(q);
            if ((p - centre).magnitude() + std::floor(w / 2) >= S / 2) continue;
            shown_.push_back({obj->transform()->root(), p, static_cast<uint32_t>(shown_.size()), false});
        }
        byTop_.assign(shown_.begin(), shown_.end());
        std::sort(byTop_.begin(), byTop_.end(), [](const Shown& a, const Shown& b) {
            return a.top != b.top ? std::less<>()(a.top, b.top) : a.order < b.order;
        });
        for (size_t k = 0; k < byTop_.size(); ++k)
            if (k == 0 || byTop_[k].top != byTop_[k - 1].top) shown_[byTop_[k].order].first = true;
        for (const Shown& z : shown_)
            if (z.first) tg::GUI::DrawTexture({z.at.x - w / 2, z.at.y - h / 2, w, h}, marker);
    }
}

void RadarSystem::ReportOnce(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    tg::Log("RadarSystem on '" + name() + "': " + problem);
}

}  // namespace game
