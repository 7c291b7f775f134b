/*
 * Draws the loading ring and times scene loads. The GUI pass asks the engine for a pending scene,
 * and ShowForPendingLoad notes its key, time and frame in `shown`, which outlives the scene. The
 * next scene's ring reads that note in Start, stores the seconds in `loadSeconds` and clears
 * `Loading`. Update only moves the alpha and the rotation; DrawRing does the painting from them.
 */
#include "menus/bl_loading.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/gui/gui.h"
#include "platform/scene/registry.h"

namespace game {

TG_REGISTER_COMPONENT(bl_Loading, "bl_Loading");

namespace {
// The load the ring showed for: which scene, and when and in which frame it was asked for.
struct ShownLoad {
    // Empty means that no load is being timed.
    std::string key;
    float since = 0.0f;
    int frame = 0;
};
// Kept outside the component, because the ring that writes it and the ring that reads it belong to
// different scenes.
ShownLoad shown;
}  // namespace

void bl_Loading::fields(tg::Fields& f) {
    f("steps", steps);
    f("radius", radius);
    f("rotationOffset", rotationOffset);
    f("size", size);
    f("color", color);
    f("skin", skin);
    f("MidleTextFont", MidleTextFont);
    f("anchor", anchor);
    f("anchorIsFraction", anchorIsFraction);
    f("m_Texture", m_Texture);
    f("AutoRotation", AutoRotation);
    f("RotationSpeed", RotationSpeed);
    f("FadeSpeed", FadeSpeed);
    f("designHeight", designHeight);
    f("ShowLabel", ShowLabel);
    f.Enum("m_Place", m_Place, {"Left", "Right", "Top", "Down", "Center"});
    f("MidleText", MidleText);
}

void bl_Loading::methods(tg::Methods& m) { m("RestoreSteps", &bl_Loading::RestoreSteps); }

// Searches only when the kept reference is dead or belongs to another engine, so repeated calls in
// one scene cost a comparison. While no ring is found, each call searches again.
bl_Loading* bl_Loading::Instance(tg::Engine& engine) {
    static tg::Ref<bl_Loading> kept;
    if (!kept || &kept->engine() != &engine) kept = engine.FindObjectOfType<bl_Loading>();
    return kept ? kept.get() : nullptr;
}

// The list's name is part of the key because the same index means a different scene in another
// list.
std::string bl_Loading::LoadKey(const tg::Engine& engine, int index) {
    return engine.info().sceneList + ":" + std::to_string(index);
}

void bl_Loading::MeasureFinishedLoad() {
    if (shown.key.empty()) return;
    // Only the first frame of the scene that was loaded measures it; a scene without a ring in between
    // leaves the measure out.
    if (Time().frameCount <= shown.frame + 2)
        loadSeconds[shown.key] = Time().realtimeSinceStartup - shown.since;
    // Cleared even when the load was not measured, so a late ring cannot time it from a stale
    // start. For a note made in frame 100, a ring starting by frame 102 measures and one starting
    // in frame 103 does not.
    shown.key.clear();
    Loading = false;
}

void bl_Loading::ShowForPendingLoad() {
    const int pending = engine().pendingScene();
    // The `Loading` test keeps the first note: a further GUI pass before the load would otherwise
    // move the start time forward.
    if (pending < 0 || Loading) return;
    const std::string key = LoadKey(engine(), pending);
    auto it = loadSeconds.find(key);
    // A scene with no measured time yet falls through and shows the ring.
    if (it != loadSeconds.end() && it->second <= kSlowLoad) return;
    Loading = true;
    color.a = DeafultFade;  // one frame to show it in: no fade
    shown = {key, Time().realtimeSinceStartup, Time().frameCount};
}

void bl_Loading::Start() {
    // Runs before the rest so that a ring left showing by the last scene starts this one fading
    // out.
    MeasureFinishedLoad();
    // The scene's own dot count must be saved before the next line overwrites it; RestoreSteps
    // puts it back after 0.35 s. `startSteps` stays 100 and is the upper bound Update clamps to,
    // so a scene value of 120 draws as 100 while loading.
    InitialStep = steps;
    steps = startSteps = 100;
    DeafultFade = color.a;
    Invoke("RestoreSteps", 0.35f);
    if (!m_Texture) {
        tex = std::make_shared<tg::Texture>();
        tex->width = tex->height = 1;
        // Four bytes, one pixel. The colour is baked in here, which is why DrawRing tints this
        // picture with white and tints only `m_Texture` with `color`.
        tex->pixels.assign(4, 0);
        tex->SetPixel(0, 0, color);
    }
}

void bl_Loading::RestoreSteps() { steps = InitialStep; }

void bl_Loading::Update() {
    const float dt = Time().deltaTime;
    if (!Loading) {
        if (color.a <= 0.0001f) return;
        // Takes a share of what is left each frame, 5 % at 60 frames a second and speed 3, so the
        // alpha only nears zero. The cut-offs here and in OnGUI end the fade.
        color.a = tg::Mathf::Lerp(color.a, 0.0f, dt * FadeSpeed);
        return;
    }
    steps = std::clamp(steps, 0, startSteps);
    if (AutoRotation) rotationOffset += dt * RotationSpeed;
    if (color.a != 1.0f) color.a = tg::Mathf::Lerp(color.a, DeafultFade, dt * FadeSpeed);
}

tg::Vector2 bl_Loading::Anchor() const {
    if (!anchorIsFraction) return anchor;
    // Fractions of 0.5 and 0.5 on a 1280 x 720 screen give 640, 360.
    return {anchor.x * ScreenWidth(), anchor.y * ScreenHeight()};
}

void bl_Loading::OnGUI() {
    ShowForPendingLoad();
    if (!Loading && color.a <= 0.01f) return;
    DrawRing();
}

float bl_Loading::Scale() const {
    return tg::DesignScale(ScreenHeight(), designHeight);
}

// Places the label beside the ring by its character count, not its measured width: on the left
// each character adds 5 pixels, 35 for "Loading". Left, Right and Center drop the label when the
// scaled size is too small; a centred label in a ring of 25 pixels is not drawn, as it needs more
// than 35.
void bl_Loading::DrawLabel(tg::Vector2 a, float alpha) {
    const float n = static_cast<float>(MidleText.size());
    const float sx = size.x * Scale(), sy = size.y * Scale(), radius = this->radius * Scale();
    bool fits = true;
    tg::Rect box;
    switch (m_Place) {
        case Place::Left: fits = sx > 25; box = {a.x - sx - radius - (sx + 5 * n), a.y, sx, sy}; break;
        case Place::Right: fits = sx > 25; box = {sx + a.x + radius - (n - sx), a.y, sx, sy}; break;
        case Place::Top: box = {a.x - (n + 20), a.y - sx - radius - 0.5f * sy, sx, sy}; break;
        case Place::Down: box = {a.x - (n + 20), a.y + sx + radius + 0.5f * sy, sx, sy}; break;
        case Place::Center: fits = radius > 35; box = {a.x - (n + 20), a.y, sx, sy}; break;
    }
    CanShowLabel = fits;
    if (!fits) return;
    tg::GUIStyle& style = skin ? skin->Custom(MidleTextFont) : tg::GUISkin::Default().label;
    tg::Color c = style.normal.textColor;
    c.a = alpha;
    tg::GUI::color = c;
    tg::GUI::Label(box, MidleText, style);
}

void bl_Loading::DrawRing() {
    // The dots fade with the ring whether or not a label set the colour.
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    const tg::Vector2 a = Anchor();
    if (ShowLabel) DrawLabel(a, alpha);
    if (steps <= 0) return;
    // The turns below add up in the GUI matrix, so it is put back afterwards or later controls
    // would be drawn rotated.
    const tg::GuiMatrix saved = tg::GUI::matrix;
    const tg::Color savedColor = tg::GUI::color;
    tg::GUI::RotateAroundPivot(rotationOffset, a);
    const tg::Texture* dot = m_Texture ? m_Texture.get() : tex.get();
    const tg::Color tint = m_Texture ? tg::Color(color.r, color.g, color.b, alpha) : tg::Color(1, 1, 1, alpha);
    const float k = Scale();
    // One box serves every dot; its middle lies a radius below the anchor. With radius 25, dot
    // height 10 and scale 1 it spans 20 to 30 pixels below.
    const tg::Rect box{a.x - size.x * k, a.y + (radius - 0.5f * size.y) * k, size.x * k, size.y * k};
    for (int k = 0; k < steps; ++k) {
        tg::GUI::color = tint;
        tg::GUI::DrawTexture(box, dot);
        // Turning the matrix, not moving the box, spreads the dots: 8 steps turn 45 degrees each.
        tg::GUI::RotateAroundPivot(360.0f / static_cast<float>(steps), a);
    }
    tg::GUI::color = savedColor;
    tg::GUI::matrix = saved;
}

}  // namespace game
