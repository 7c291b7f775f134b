/*
 * Turns the angle between the view and a target into one frame of look input, by way of yaw and
 * pitch differences.
 */
#include "bot/bot_aim.h"

namespace game::bot {

using tg::Mathf::Atan2;
using tg::Mathf::Clamp;
using tg::Mathf::DeltaAngle;
using tg::Mathf::Rad2Deg;
using tg::Mathf::Sqrt;

LookAngles AnglesOf(tg::Vector3 d) {
    const float flat = Sqrt(d.x * d.x + d.z * d.z);
    return {Atan2(d.x, d.z) * Rad2Deg, Atan2(d.y, flat) * Rad2Deg};
}

LookAngles AimError(tg::Vector3 viewForward, tg::Vector3 toTarget) {
    LookAngles view = AnglesOf(viewForward), want = AnglesOf(toTarget);
    // Yaw wraps, so 170 to -170 is a turn of +20, not -340; pitch stays within 90 degrees either
    // way and needs no wrap.
    return {DeltaAngle(view.yaw, want.yaw), want.pitch - view.pitch};
}

tg::Vector2 LookInputFor(LookAngles error, PendingLook pending, const AimTuning& t) {
    // The measured pitch carries the recoil; the view settles without it, so aim from where it settles.
    float yaw = (error.yaw - pending.yaw) * t.gain;
    // With no error and 2 degrees of recoil, a gain of 0.6 asks for 1.2 degrees up.
    float pitch = (error.pitch + pending.recoil - pending.pitch) * t.gain;
    yaw = Clamp(yaw, -t.maxTurnPerFrame, t.maxTurnPerFrame);
    pitch = Clamp(pitch, -t.maxTurnPerFrame, t.maxTurnPerFrame);
    return {t.sensitivityX > 0.0f ? yaw / t.sensitivityX : 0.0f, t.sensitivityY > 0.0f ? pitch / t.sensitivityY : 0.0f};
}

}  // namespace game::bot
