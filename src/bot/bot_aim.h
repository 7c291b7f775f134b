#pragma once
// The bot's aiming arithmetic, free of any scene: turning a direction error into the look input the
// mouse-and-keyboard path feeds the look controller ("Mouse X" yaws, "Mouse Y" pitches, each unit turning
// the view by sensitivity x multiplier degrees). Angles in degrees: yaw positive to the right (towards +x
// from +z), pitch positive looking up.
#include "platform/core/math.h"

namespace game::bot {

struct LookAngles {
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// Yaw and pitch of a world direction (any length but zero).
LookAngles AnglesOf(tg::Vector3 direction);

// How far the view (`viewForward`) must turn to look along `toTarget`; yaw in [-180, 180].
LookAngles AimError(tg::Vector3 viewForward, tg::Vector3 toTarget);

// What the look controller has not shown yet: turn already given but not smoothed in, and the recoil that
// lifts the view now but dies away on its own.
struct PendingLook {
    float yaw = 0.0f;     // target yaw - smoothed yaw
    float pitch = 0.0f;   // target pitch - smoothed pitch
    float recoil = 0.0f;  // pitch the recoil adds at the moment (positive up)
};

struct AimTuning {
    float gain = 0.6f;             // share of the remaining error turned per frame (1 would overshoot moving targets)
    float maxTurnPerFrame = 12.0f; // degrees, like a fast hand on a mouse
    float sensitivityX = 15.0f;    // degrees per unit of "Mouse X" (sensitivity x multiplier)
    float sensitivityY = 15.0f;
};

// The "Mouse X" / "Mouse Y" values for one frame: the error the view will still have once the pending
// turn is smoothed in and the recoil has died away, scaled by the gain, limited per frame, in input units.
tg::Vector2 LookInputFor(LookAngles error, PendingLook pending, const AimTuning& tuning);

}  // namespace game::bot
