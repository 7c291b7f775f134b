#pragma once
// Whether a frame may be left out: neither drawn nor swapped, the window keeping the frame it shows. While
// game time stands and nothing changes, each frame would draw the very picture already on screen; leaving
// it out makes a paused game cost almost nothing. Any doubt draws: the window's pixels may have been lost
// (exposed, shown again, resized), a capture always draws, and the first frame after a left-out run draws
// the whole window (a swapped back buffer holds nothing sure). docs/render.md ("A still frame left out").
namespace tg {

struct StillFrame {
    bool skipping = true;     // on (TALLGRASS_KEEP_SCENE)
    bool presenter = false;   // the render system holds the window's swap, and so knows what it shows
    bool shown = false;       // a drawn frame is on screen and nothing since asked for a full draw
    bool timeStands = false;  // game time stands (a resumed game draws every frame)
    bool sceneKept = false;   // the kept 3D picture holds (StillScene::CanKeep)
    bool sameSize = false;    // the drawable is the size of the frame on screen
    bool capture = false;     // a screenshot is asked for this frame
    bool handCamera = false;  // a camera drawn by hand drew a fresh picture, or moved its copy
    bool sameGui = true;      // the GUI pass is the one drawn last, quad for quad
};

// Why the frame must be drawn ("gui", "capture", ...), or nullptr when it may be left out.
const char* WhyDrawn(const StillFrame& f);

}  // namespace tg
