#pragma once
// bl_Loading: a ring of dots with an optional label that fades in while the class-wide `Loading` is set
// and fades out otherwise. When a scene load is requested (it runs at the start of the next frame, and
// the game's code is single-threaded, so the frame drawn last stays on screen while it loads), the ring
// sets `Loading` and shows at once, unless that scene loaded in 150 ms or less the last time; the next
// scene's ring clears `Loading` again and measures how long the load took.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/gui/gui_skin.h"
#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/fields.h"

namespace game {

struct bl_LoadingShared {
    static inline bool Loading = false;  // a load is under way: the ring shows
};

class bl_Loading : public tg::Behaviour, public bl_LoadingShared {
public:
    enum class Place { Left = 0, Right = 1, Top = 2, Down = 3, Center = 4 };

    // --- fields (scene) -----------------------------------------------------------------------
    int steps = 100;                          // dots in the ring
    float radius = 25.0f;                     // pixels
    float rotationOffset = 180.0f;            // degrees, the whole ring
    tg::Vector2 size{5.0f, 10.0f};            // one dot (and the label's box), pixels
    tg::Color color{1.0f, 0.0f, 0.0f, 1.0f};  // dots; the alpha is the fade level
    tg::Asset<tg::GUISkin> skin;              // holds the label's style
    int MidleTextFont = 0;                    // custom style of `skin` for the label
    tg::Vector2 anchor{0.0f, 0.0f};           // ring centre, pixels
    bool anchorIsFraction = false;            // anchor given as fractions of the screen instead
    tg::Asset<tg::Texture> m_Texture;         // dot picture; unset: a 1x1 picture of `color`
    bool AutoRotation = false;
    float RotationSpeed = 10.0f;              // degrees per second
    float FadeSpeed = 3.0f;
    bool ShowLabel = true;
    Place m_Place = Place::Center;
    std::string MidleText = "Loading";
    // Screen height the radius and sizes are written for: they follow the screen's height, so the ring is
    // the same share of a phone's and a monitor's screen. 0: they are screen pixels.
    float designHeight = 0.0f;

    // --- state ----------------------------------------------------------------------------------
    bool CanShowLabel = true;
    int startSteps = 0, InitialStep = 0;
    float DeafultFade = 1.0f;
    std::shared_ptr<tg::Texture> tex;

    void fields(tg::Fields& f) override;
    void methods(tg::Methods& m) override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Real seconds of the last load of each scene ("campaign:3"), as the rings measured them.
    static inline std::unordered_map<std::string, float> loadSeconds;
    static constexpr float kSlowLoad = 0.15f;  // loads longer than this show the ring

    // The scene's ring, looked up again whenever the one found before is gone (a new scene). May be null.
    static bl_Loading* Instance(tg::Engine& engine);

    // Draws the ring as it stands (GUI pass, or a loading frame).
    void DrawRing();

private:
    static std::string LoadKey(const tg::Engine& engine, int index);
    void ShowForPendingLoad();
    void MeasureFinishedLoad();
    void RestoreSteps();
    tg::Vector2 Anchor() const;
    float Scale() const;  // screen height / designHeight, or 1
    void DrawLabel(tg::Vector2 at, float alpha);
    float Alpha() const { return color.a; }
};

}  // namespace game
