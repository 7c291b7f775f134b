#pragma once
// When a picture that changes slowly (a camera drawn by hand, such as the minimap) is drawn again: at most
// `perSecond` times a second of real time, and on every frame when frames are longer than that. The first
// frame always draws. Between refreshes the last picture is shown again.
namespace tg {

class RefreshCadence {
public:
    explicit RefreshCadence(float perSecond) : interval_(perSecond > 0 ? 1.0f / perSecond : 0.0f) {}

    // True when this frame of `dt` seconds should draw the picture anew.
    bool Due(float dt);
    // The next frame draws anew (the picture was lost or changed size).
    void Invalidate() { started_ = false; }

private:
    float interval_;
    float waited_ = 0.0f;  // seconds since the last refresh
    bool started_ = false;
};

}  // namespace tg
