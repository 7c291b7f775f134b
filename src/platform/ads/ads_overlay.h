#pragma once
// The full-screen advert overlay: where its parts sit on a screen of W x H pixels, how it is drawn (in the
// GUI pass, above every GUI layer) and which taps close it. Platform code; HouseAds holds what it shows.
#include <memory>
#include <vector>

#include "platform/ads/house_ads.h"
#include "platform/ads/input_gate.h"
#include "platform/core/math.h"

namespace tg {

struct Texture;

// Drawn above everything else: lower GUI depths draw on top, and game code keeps well above this.
inline constexpr int kAdsOverlayDepth = -1000000;

struct OverlayLayout {
    Rect screen, card, picture, headline, line, badge, close, skip;
    int headlineSize = 0, lineSize = 0, smallSize = 0;  // font pixels
};

// Every part placed by fractions of the screen; the close button is 11 % of the height (a large target),
// at the top-right corner, clear of the picture.
OverlayLayout LayoutOverlay(int screenWidth, int screenHeight);

class AdsOverlay {
public:
    AdsOverlay();
    ~AdsOverlay();

    // GUI pass only. `countdownLeft`: seconds before "Skip" (or the reward) is ready.
    void Draw(const HouseAds::Shown& shown, double countdownLeft, const OverlayLayout& layout);
    // True when this frame's input closes the advert: a tap (press and release inside) on the close button,
    // on "Skip" once its countdown has run, or Escape / back. The close button works from the first frame.
    bool Closes(const OverlayInput& input, const OverlayLayout& layout, bool skipReady);
    // Forgets presses in progress (a new advert starts clean).
    void Reset() { armed_.clear(); }

private:
    struct Armed {
        int pointer;
        bool onSkip;
    };
    std::vector<Armed> armed_;
    std::shared_ptr<Texture> closeIcon_, panel_;
};

}  // namespace tg
