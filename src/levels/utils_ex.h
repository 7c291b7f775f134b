#pragma once
// Layout helpers the level controllers place their clock with. Any phase.

namespace game {

class UtilsEx {
public:
    // rate x 0.02 / 1.6, logging "----GetTextHeight" and the rate. Given W / H and multiplied by H it puts
    // the clock frame's top at 0.0125 W.
    static float GetTextHeight(float rate);
    // rate x 0.02 + rate x 0.12 / 3; given H it is the clock label's y, 0.06 H.
    static float GetTextTimeHeight(float rate);
};

}  // namespace game
