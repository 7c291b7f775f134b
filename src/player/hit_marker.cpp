#include "player/hit_marker.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"
#include "shared/shared_state.h"

namespace game {

TG_REGISTER_COMPONENT(HitMarker, "HitMarker");

void HitMarker::fields(tg::Fields& f) {
    f("Marker", Marker);
    f("seconds", seconds);
    f("size", size);
}

void HitMarker::Start() { lastHits_ = ScoreShared::kills; }

void HitMarker::Update() {
    // The count drops back to zero when a level starts again: only a rise is a hit.
    if (ScoreShared::kills > lastHits_) shownAt_ = Time().unscaledTime;
    lastHits_ = ScoreShared::kills;
}

bool HitMarker::showing() const { return Time().unscaledTime - shownAt_ < seconds; }

void HitMarker::OnGUI() {
    if (!Marker || !showing() || ScoreShared::isPausee) return;
    const float W = static_cast<float>(ScreenWidth()), H = static_cast<float>(ScreenHeight());
    const float age = (Time().unscaledTime - shownAt_) / std::max(seconds, 1e-3f);
    const float side = size * H * (1.0f + 0.25f * age);  // opens a little as it fades
    tg::GUI::color = tg::Color(1.0f, 1.0f, 1.0f, 1.0f - age * age);
    tg::GUI::DrawTexture({W / 2 - side / 2, H / 2 - side / 2, side, side}, Marker.get());
    tg::GUI::color = tg::Color::white();
}

}  // namespace game
