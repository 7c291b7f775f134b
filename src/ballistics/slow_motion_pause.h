#pragma once
// How a slow motion lives through a pause. Either pause (the play controller's time scale 0, or the score
// display's flag, which leaves the scale alone) freezes it: the caller's clocks and time-scale writes stop
// while Held() is true. Under the score pause the scale is held at 0, so the bullet and the animals stand
// still too. Resuming puts back the scale the slow motion had, whatever the pause panel wrote. Call Held()
// once per frame, first; Wrote() after every write of the scale. Main thread, per-frame calls.
namespace tg {
struct TimeState;
}

namespace game {

class SlowMotionPause {
public:
    // `running`: the caller's slow motion is on (only then is a pause frozen and the scale restored).
    bool Held(tg::TimeState& time, bool running);
    void Wrote(float scale) { lastScale_ = scale; }
    bool frozen() const { return frozen_; }
    void Reset();

private:
    bool frozen_ = false;
    bool heldZero_ = false;     // we set the scale to 0 for the score pause
    float frozenScale_ = 1.0f;  // the scale to resume at
    float lastScale_ = 1.0f;    // the scale the caller wrote last
};

}  // namespace game
