#pragma once
// The hunter's first-person arms (`models/arms.glb#arms`), skinned in the rifle model's space (the muzzle
// along +z): gloved hands on the stock's wrist (right, the index finger at the trigger) and under the
// fore-end (left), olive sleeves back to the shoulders below the view. Four joints, the objects of the
// rifle template: `ShoulderL`, `ShoulderR` (on the rifle's own object, still) and `Body/HandL`,
// `Body/HandR` (on the body, so the hands ride its recoil and tilts). Each hand follows its joint; the
// sleeves blend from the hand to the shoulder along their length, so they bend when a clip moves the hand
// (the rifle's Bolt and Reload clips take the right hand to the bolt and the left one to the magazine).
#include "model.h"

namespace modelgen {

// Rest positions of the joints, for the rifle template and the clips.
extern const Vector3 kShoulderL, kShoulderR, kHandL, kHandR;

Model BuildArms();

}  // namespace modelgen
