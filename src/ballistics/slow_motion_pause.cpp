/*
 * Works as a latch: Held() freezes on a pause, remembers the scale, and restores it once neither
 * pause remains.
 */
#include "ballistics/slow_motion_pause.h"

#include "platform/core/time.h"
#include "shared/shared_state.h"

namespace game {

bool SlowMotionPause::Held(tg::TimeState& time, bool running) {
    float& scale = time.timeScale;
    const bool scorePause = ScoreShared::isPausee;
    if (!frozen_) {
        if (!running || (!scorePause && scale > 0.0f)) return false;
        frozen_ = true;
        frozenScale_ = scale > 0.0f ? scale : lastScale_;
        heldZero_ = scorePause && scale > 0.0f;
        if (heldZero_) scale = 0.0f;
        return true;
    }
    // A zero that Held() wrote itself is no sign of a pause; without heldZero_ it would keep the
    // freeze on for good.
    if (scorePause || (scale <= 0.0f && !heldZero_)) return true;
    frozen_ = false;
    heldZero_ = false;
    scale = frozenScale_;
    lastScale_ = scale;
    return false;
}

void SlowMotionPause::Reset() { *this = SlowMotionPause(); }

}  // namespace game
