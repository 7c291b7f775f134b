#pragma once
// Loading the GL driver early, on a thread of its own: the dynamic loader's relocations of the driver and
// its compiler (tens of milliseconds) then run beside the display's connection instead of after it, and the
// window's GL context finds the driver already loaded. Best effort: without an EGL library nothing happens.
#include <thread>

namespace tg {

class GlDriverPreload {
public:
    GlDriverPreload() = default;
    ~GlDriverPreload() { Finish(); }
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    void Start();   // the first call starts the loading; later calls do nothing
    void Finish();  // waits for the loading, then lets go of its display (a made GL context keeps the driver)

private:
    bool started_ = false;
    std::thread thread_;
    void* library_ = nullptr;  // libEGL, kept open while its display is
    void* display_ = nullptr;  // an initialised EGL display on the default native display
};

}  // namespace tg
