/*
 * Lays out, draws and reads input for a full-screen advert. LayoutOverlay turns the screen size
 * into rectangles and font sizes, and both Draw and Closes take that layout, so controls are hit
 * where they are seen. Draw changes no advert state and ignores its button's result. Closes makes
 * the decision from the pointers, remembering in armed_ which control each one went down on.
 */
#include "platform/ads/ads_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/overlay_art.h"
#include "platform/gui/gui.h"
#include "platform/render/texture.h"

namespace tg {
namespace {

// Half of this, 16, is passed as the slice border, so the corners use up the whole disc and just
// its centre is stretched.
constexpr int kPanelTexture = 32;
const Color kBackdrop(0.03f, 0.05f, 0.04f, 0.94f);
const Color kCard(0.0f, 0.0f, 0.0f, 0.55f);
const Color kOrange(1.0f, 0.42f, 0.08f, 1.0f);

GUIStyle TextStyle(int size, Color color, TextAnchor align, bool wrap = false) {
    GUIStyle s;
    s.fontSize = size;
    // One colour for the three states keeps the text from changing under the pointer.
    s.normal.textColor = s.hover.textColor = s.active.textColor = color;
    s.alignment = align;
    s.wordWrap = wrap;
    return s;
}

// A soft-cornered panel: the disc texture 9-sliced; tinted through GUI::backgroundColor.
GUIStyle PanelStyle(const std::shared_ptr<Texture>& panel, int border) {
    GUIStyle s;
    s.normal.texture = s.hover.texture = s.active.texture = panel;
    s.normal.textureResolved = s.hover.textureResolved = s.active.textureResolved = true;
    s.border = {border, border, border, border};
    return s;
}

}  // namespace

OverlayLayout LayoutOverlay(int screenWidth, int screenHeight) {
    // A size of zero or less is raised to 1, so the layout does not start from an empty screen.
    const float W = static_cast<float>(std::max(screenWidth, 1)), H = static_cast<float>(std::max(screenHeight, 1));
    OverlayLayout l;
    l.screen = {0, 0, W, H};
    const float closeSize = std::round(0.11f * H), margin = std::round(0.03f * H);
    l.close = {W - closeSize - margin, margin, closeSize, closeSize};
    // The picture keeps 16:9, as large as fits between the top bar and the words.
    float picH = 0.62f * H, picW = picH * 16.0f / 9.0f;
    // Keeps room for the close button and two margins on both sides, since the card is centred. At
    // 1200 by 1080 that is 1200 - 2 * (119 + 64) = 834, so the picture shrinks from about 1190 by
    // 670 to 834 by 469. The card's padding is smaller than the margin, so the card stays clear of
    // the button.
    const float maxW = W - 2.0f * (closeSize + 2.0f * margin);
    if (picW > maxW) {
        picW = maxW;
        picH = picW * 9.0f / 16.0f;
    }
    const float cardPad = std::round(0.02f * H);
    // Holds a gap of 0.01, the headline's 0.09 and the line's 0.09, with 0.01 to spare.
    const float wordsH = 0.2f * H;
    const float cardW = picW + 2 * cardPad, cardH = picH + wordsH + 2 * cardPad;
    l.card = {std::round((W - cardW) * 0.5f), std::round((H - cardH) * 0.5f + 0.02f * H), cardW, cardH};
    l.picture = {l.card.x + cardPad, l.card.y + cardPad, picW, picH};
    l.headline = {l.picture.x, l.picture.y + picH + 0.01f * H, picW, 0.09f * H};
    // The line takes 0.74 of the width and the skip box starts at 0.76, so wrapped text cannot run
    // under it.
    l.line = {l.picture.x, l.headline.y + l.headline.height, picW * 0.74f, 0.09f * H};
    l.skip = {l.picture.x + picW * 0.76f, l.headline.y + l.headline.height + 0.005f * H, picW * 0.24f, 0.08f * H};
    l.badge = {margin, margin, 0.14f * H * 1.2f, 0.055f * H};
    l.headlineSize = static_cast<int>(std::round(0.06f * H));
    l.lineSize = static_cast<int>(std::round(0.034f * H));
    l.smallSize = static_cast<int>(std::round(0.03f * H));
    return l;
}

AdsOverlay::AdsOverlay() : closeIcon_(MakeCloseIcon(96)), panel_(MakeRoundedPanel(kPanelTexture)) {}
AdsOverlay::~AdsOverlay() = default;

void AdsOverlay::Draw(const HouseAds::Shown& shown, double countdownLeft, const OverlayLayout& l) {
    // This GUI state is shared with the game's own screens; a skin, matrix or tint left by them
    // would otherwise distort the advert.
    GUI::skin = nullptr;
    GUI::matrix = {};
    GUI::color = GUI::backgroundColor = GUI::contentColor = Color::white();
    GUI::depth = kAdsOverlayDepth;

    GUIStyle backdrop;
    backdrop.normal.background = kBackdrop;
    GUI::Box(l.screen, "", backdrop);

    const GUIStyle panel = PanelStyle(panel_, kPanelTexture / 2);
    GUI::backgroundColor = kCard;
    GUI::Box(l.card, "", panel);
    // The tint stays in force until changed, so it is put back to white after each panel.
    GUI::backgroundColor = Color::white();

    if (shown.advert.picture) GUI::DrawTexture(l.picture, shown.advert.picture.get(), ScaleMode::ScaleAndCrop, false);
    GUI::Label(l.headline, shown.advert.headline,
               TextStyle(l.headlineSize, Color::white(), TextAnchor::MiddleLeft));
    GUI::Label(l.line, shown.advert.line,
               TextStyle(l.lineSize, Color(0.9f, 0.91f, 0.86f, 1), TextAnchor::UpperLeft, true));

    // Honest labelling: this is an advert, and it can always be closed.
    GUI::backgroundColor = Color(0, 0, 0, 0.6f);
    GUIStyle badge = PanelStyle(panel_, kPanelTexture / 2);
    badge.fontSize = l.smallSize;
    badge.normal.textColor = Color(0.85f, 0.85f, 0.82f, 1);
    badge.alignment = TextAnchor::MiddleCenter;
    GUI::Box(l.badge, "Advert", badge);
    GUI::backgroundColor = Color::white();

    std::string skip;
    // Rounds up, so 2.2 seconds left shows 3. The tiny subtraction keeps a rounding error just
    // above 2 from showing 3, and exactly 0 still gives 0.
    const int secondsLeft = static_cast<int>(std::ceil(countdownLeft - 1e-6));
    if (shown.rewarded) skip = secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) : "Reward earned";
    else skip = secondsLeft > 0 ? "Skip in " + std::to_string(secondsLeft) : "Skip";
    // Affects the look alone, and is never true for a rewarded advert. Closes gets its own
    // skipReady from the caller, which should follow the same rule.
    const bool skipReady = !shown.rewarded && secondsLeft <= 0;
    GUIStyle skipStyle = PanelStyle(panel_, kPanelTexture / 2);
    skipStyle.fontSize = l.lineSize;
    skipStyle.alignment = TextAnchor::MiddleCenter;
    skipStyle.normal.textColor = skipReady ? Color::white() : Color(0.75f, 0.75f, 0.72f, 1);
    GUI::backgroundColor = skipReady ? kOrange : Color(1, 1, 1, 0.12f);
    GUI::Box(l.skip, skip, skipStyle);
    GUI::backgroundColor = Color::white();

    GUIStyle plain;
    GUI::Button(l.close, closeIcon_.get(), plain);
}

// A pointer closes the advert when it goes down and comes up on the same control; the back key
// closes it at once.
bool AdsOverlay::Closes(const OverlayInput& input, const OverlayLayout& l, bool skipReady) {
    if (input.back) return true;
    // Skip counts only while ready, at the press as well as the release: a finger put down during
    // the countdown arms nothing, so lifting it afterwards does not close.
    auto on = [&](Vector2 p, bool skip) { return skip ? skipReady && l.skip.Contains(p) : l.close.Contains(p); };
    for (const OverlayPointer& p : input.pointers) {
        auto it = std::find_if(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.pointer == p.id; });
        if (p.pressed) {
            // A new press replaces what this pointer had armed before, so a missed release cannot
            // carry over.
            if (it != armed_.end()) armed_.erase(it);
            if (on(p.position, false)) armed_.push_back({p.id, false});
            else if (on(p.position, true)) armed_.push_back({p.id, true});
            // Looked up again because erase and push_back make the old iterator invalid. A press
            // and release reported together then still work as one tap.
            it = std::find_if(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.pointer == p.id; });
        }
        if (it == armed_.end()) continue;
        if (p.canceled) {
            armed_.erase(it);
        } else if (p.released) {
            // Tested against the control that was armed, so sliding off it, or from one control to
            // the other, does not close.
            const bool hit = on(p.position, it->onSkip);
            armed_.erase(it);
            if (hit) return true;
        }
    }
    return false;
}

}  // namespace tg
