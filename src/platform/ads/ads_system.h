#pragma once
// The ads system (the last system): runs the house-ads service inside the frame.
//  - Frame phase 2 (after the input backend and the bot): reads the frame's input for the overlay (its
//    close button, Skip, Escape / back), then hides the input from the game while an advert shows (and
//    what is still held after it closes, see input_gate.h); then finishes due loads and raises the
//    service's events, so handlers run at the start of a frame, never in a GUI pass or a physics step.
//  - Frame phase 8 (before the audio phase): tells `holdSound` whether an advert shows, so every sound
//    holds while it does; the game's own pause is kept apart.
//  - GUI pass, after every component and every later system's GUI hook: draws the overlay on top.
// Headless engines run the same system; the overlay fills the draw list and nothing else differs.
// The engine wiring (platform/app) connects `holdSound` to the audio system.
#include <functional>

#include "platform/ads/ads_overlay.h"
#include "platform/ads/house_ads.h"
#include "platform/ads/input_gate.h"
#include "platform/core/engine_system.h"

namespace tg {

class Engine;

class AdsSystem final : public EngineSystem {
public:
    // Publishes the service as engine.service<AdsService>().
    explicit AdsSystem(Engine& engine);
    ~AdsSystem() override;

    HouseAds& service() { return ads_; }
    // Called each frame with true while an advert shows.
    std::function<void(bool)> holdSound;

    void FrameBegin(Engine& engine) override;
    void Animate(Engine& engine) override;
    void GuiEnd(Engine& engine) override;

private:
    HouseAds ads_;
    InputGate gate_;
    AdsOverlay overlay_;
};

}  // namespace tg
