/*
 * Animates water through its renderer's material and switches between water objects on a tap. One
 * component adds to a vector it reads back, so its state lives in the material. Another sets
 * offset, scale and opacity afresh each frame, which overwrites changes made to them elsewhere.
 * The switcher keeps an index and leaves the scene's own choice showing until the first tap.
 */
#include "animals/water.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(WavingAnimation_Script, "WavingAnimation Script");
TG_REGISTER_COMPONENT(WaterMovement, "WaterMovement");
TG_REGISTER_COMPONENT(ChangeWater, "ChangeWater");

void WavingAnimation_Script::Update() {
    auto* renderer = GetComponent<tg::MeshRenderer>();
    if (!renderer) return;
    tg::Vector4 wave = renderer->material.GetVector("_WaveAndDistance");
    // w sets the pace and is written back unchanged: w 2 over a 0.02 s frame gives a step of 0.02,
    // which r1 and r2 then scale separately for x and y.
    const float step = wave.w * Time().deltaTime * 0.5f;
    const float r1 = Rand().value(), r2 = Rand().value();
    wave.x += r1 * step;
    wave.y -= r2 * step;
    renderer->material.SetVector("_WaveAndDistance", wave);
}

void WaterMovement::fields(tg::Fields& f) {
    f("speed", speed);
    f("alpha", alpha);
    f("waveScale", waveScale);
}

void WaterMovement::Update() {
    auto* renderer = GetComponent<tg::MeshRenderer>();
    if (!renderer) return;
    // Runs from 0 to 100 and back, so the offset swings between 0 and 15; at speed 0.7 one way
    // takes about 143 s.
    const float p = tg::Mathf::PingPong(Time().time * speed, 100.0f);
    tg::Material& m = renderer->material;
    m.mainTextureOffset = {0.15f * p, 0.15f * p};
    m.color.a = alpha;
    m.mainTextureScale = {waveScale, waveScale};
}

void ChangeWater::fields(tg::Fields& f) {
    f("waters", waters);
    f("currentIndex", currentIndex);
}

namespace {
bool AnythingWentDown(const tg::InputState& in) {
    if (in.anyKeyDown()) return true;
    for (const tg::Touch& t : in.touches)
        if (t.phase == tg::TouchPhase::Began) return true;
    return false;
}
}  // namespace

void ChangeWater::Update() {
    if (!AnythingWentDown(Input())) return;
    if (waters.empty()) {
        if (!reported_) tg::Log("ChangeWater on '" + name() + "': no waters to change between");
        reported_ = true;
        return;
    }
    // Wraps around: with three waters, 2 goes to 0. The % keeps the sign, so a start of -5 gives
    // -4 % 3 = -1 and needs the check below.
    currentIndex = (currentIndex + 1) % static_cast<int>(waters.size());
    if (currentIndex < 0) currentIndex = 0;  // a negative start from the scene
    // Hide all first, then show one; if the chosen entry is empty, no water shows until the next
    // tap.
    for (auto& w : waters)
        if (w) w->SetActive(false);
    if (auto& shown = waters[static_cast<size_t>(currentIndex)]) shown->SetActive(true);
}

}  // namespace game
