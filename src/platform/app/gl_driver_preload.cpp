#include "platform/app/gl_driver_preload.h"

#include <dlfcn.h>

namespace tg {
namespace {

// The three EGL entry points used, looked up by hand: a system without libEGL simply skips the preload
// (libepoxy would abort on a missing library).
using GetDisplayFn = void* (*)(void*);
using InitializeFn = unsigned (*)(void*, int*, int*);
using TerminateFn = unsigned (*)(void*);

}  // namespace

void GlDriverPreload::Start() {
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] {
        library_ = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library_) return;
        auto getDisplay = reinterpret_cast<GetDisplayFn>(dlsym(library_, "eglGetDisplay"));
        auto initialize = reinterpret_cast<InitializeFn>(dlsym(library_, "eglInitialize"));
        if (!getDisplay || !initialize) return;
        // EGL_DEFAULT_DISPLAY: the same X server the window opens on; initialising it loads the driver.
        void* display = getDisplay(nullptr);
        int major = 0, minor = 0;
        if (display && initialize(display, &major, &minor)) display_ = display;
    });
}

void GlDriverPreload::Finish() {
    if (thread_.joinable()) thread_.join();
    if (display_) {
        if (auto terminate = reinterpret_cast<TerminateFn>(dlsym(library_, "eglTerminate"))) terminate(display_);
        display_ = nullptr;
    }
    // libEGL stays loaded: unloading a GL vendor library mid-run is not something it promises to survive.
}

}  // namespace tg
