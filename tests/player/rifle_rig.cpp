/*
 * Registers the marker component by which tests count bullet copies.
 */
#include "rifle_rig.h"

namespace game::testing {
TG_REGISTER_COMPONENT(TestBulletMarker, "TestBulletMarker");
}  // namespace game::testing
