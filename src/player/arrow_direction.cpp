/*
 * Points an arrow at the target chosen by the stored objective number, which is read anew each
 * frame, so a changed objective takes effect without any call.
 */
#include "player/arrow_direction.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"
#include "platform/store/store.h"
#include "shared/stored_keys.h"

namespace game {

TG_REGISTER_COMPONENT(ArrowDirection, "ArrowDirection");

void ArrowDirection::fields(tg::Fields& f) {
    f("target", target);
    f("rotationSpeed", rotationSpeed);
}

void ArrowDirection::Update() {
    const int objective = Settings().GetInt(keys::Objectives);
    if (objective < 0 || objective >= static_cast<int>(target.size()) || !target[static_cast<size_t>(objective)]) {
        // The flag is never cleared, so a second bad objective later on is not logged either.
        if (!reported_)
            tg::Log("ArrowDirection on '" + name() + "': no target for objective " + std::to_string(objective));
        reported_ = true;
        return;
    }
    tg::Transform* t = transform();
    const tg::Vector3 to = target[static_cast<size_t>(objective)]->transform()->position() - t->position();
    if (to.sqrMagnitude() < 1e-10f) return;  // standing on the objective: no direction to face
    const tg::Quaternion facing = tg::Quaternion::LookRotation(to, tg::Vector3::up());
    // Each frame covers a share of the remaining turn: speed 3 at 0.02 seconds gives 0.06, so the
    // arrow slows as it lines up. Speed 0 never turns it.
    t->SetRotation(tg::Quaternion::Slerp(t->rotation(), facing, rotationSpeed * Time().deltaTime));
}

}  // namespace game
