#include "platform/ads/ads_system.h"

#include "platform/ads/advert_catalogue.h"
#include "platform/core/engine.h"

namespace tg {

AdsSystem::AdsSystem(Engine& engine)
    : ads_(&engine.store(), std::make_unique<EngineRealClock>(engine), [&engine] { return ReadHouseAdverts(engine); }) {
    engine.SetService<AdsService>(&ads_);
}

AdsSystem::~AdsSystem() = default;

void AdsSystem::FrameBegin(Engine& engine) {
    InputState& input = engine.input();
    const int W = engine.info().screenWidth, H = engine.info().screenHeight;
    const OverlayInput overlayInput = gate_.Read(input, H);
    const bool wasShown = ads_.shown() != nullptr;
    if (wasShown) {
        const OverlayLayout layout = LayoutOverlay(W, H);
        ads_.SetCloseButton(layout.close);
        const bool skipReady = !ads_.shown()->rewarded && ads_.countdownLeft() <= 0.0;
        if (overlay_.Closes(overlayInput, layout, skipReady)) {
            ads_.Close();
            overlay_.Reset();
        }
    }
    // The frame that closes the advert still belongs to it: the closing tap never reaches the game.
    if (wasShown) gate_.Block(input);
    else gate_.Filter(input);
    ads_.FrameStart();
}

void AdsSystem::Animate(Engine&) {
    // Before the audio phase, so an advert shown in this frame's Update is silent at once.
    if (holdSound) holdSound(ads_.shown() != nullptr);
}

void AdsSystem::GuiEnd(Engine& engine) {
    const HouseAds::Shown* shown = ads_.shown();
    if (!shown) return;
    const OverlayLayout layout = LayoutOverlay(engine.info().screenWidth, engine.info().screenHeight);
    ads_.SetCloseButton(layout.close);
    overlay_.Draw(*shown, ads_.countdownLeft(), layout);
}

}  // namespace tg
