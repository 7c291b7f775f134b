/*
 * Checks the reasons to draw one by one and returns the first that applies, so a frame with
 * several reasons reports only the earliest.
 */
#include "platform/render/still_frame.h"

namespace tg {

const char* WhyDrawn(const StillFrame& f) {
    if (!f.skipping) return "not left out (TALLGRASS_KEEP_SCENE)";
    if (!f.presenter) return "no swap held";
    if (!f.shown) return "window to redraw";
    if (!f.timeStands) return "time runs";
    if (!f.sceneKept) return "scene";
    if (!f.sameSize) return "size";
    if (f.capture) return "capture";
    if (f.handCamera) return "hand camera";
    if (!f.sameGui) return "gui";
    return nullptr;
}

}  // namespace tg
