#include "platform/render/refresh_cadence.h"

#include <cmath>

namespace tg {

bool RefreshCadence::Due(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (!started_) {
        started_ = true;
        waited_ = 0;
        return true;
    }
    waited_ += dt;
    // A little slack so frames that sum to the interval with rounding still count as reaching it.
    if (waited_ + 1e-5f < interval_) return false;
    // What is left over carries on (steady rate), but never a whole interval (no catching up in bursts).
    waited_ -= interval_;
    if (waited_ >= interval_ || waited_ < 0) waited_ = 0;
    return true;
}

}  // namespace tg
