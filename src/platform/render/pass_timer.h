#pragma once
// Wall time per draw pass, for finding where a frame goes on a software rasteriser: each pass is bracketed
// by glFinish, so the time is the pass's whole cost (vertex work, rasterising, shading). On only when the
// environment sets TALLGRASS_PASS_TIMES (it serialises the pipeline, so frames get slower); the figures are
// logged when the renderer goes. Render-module internal.
#include <chrono>
#include <map>
#include <string>

namespace tg {

class PassTimer {
public:
    PassTimer();
    bool on() const { return on_; }
    void Start();                  // glFinish, then the clock starts
    void Stop(const char* pass);   // glFinish, then the time since Start is added to `pass`
    void EndFrame() { if (on_) ++frames_; }
    std::string Report() const;    // "pass ms/frame" lines, slowest first

private:
    bool on_ = false;
    int frames_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::map<std::string, double> ms_;
};

}  // namespace tg
