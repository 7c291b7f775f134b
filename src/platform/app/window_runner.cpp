#include "platform/app/window_runner.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/app/automation.h"
#include "platform/app/engine_setup.h"
#include "platform/app/frame_cap.h"
#include "platform/app/frame_times.h"
#include "platform/app/game_setup.h"
#include "platform/app/gl_driver_preload.h"
#include "platform/app/headless_runner.h"
#include "platform/app/runners.h"
#include "platform/app/screen.h"
#include "platform/app/screen_backend.h"
#include "platform/app/sdl_input.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/startup_marks.h"
#include "platform/nav/nav_system.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_system.h"

namespace tg {
namespace {

constexpr const char* kNoDisplayHint =
    "run with --headless, or under a virtual display (xvfb-run -a ./build/tallgrass ...)";

class Window final : public ScreenBackend {
public:
    ~Window() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (sdlUp_) SDL_Quit();
    }

    // Open in two steps, both on the opening thread (see OpenBeside), so they log nothing: a failure is left
    // in `failure`. First the display (X connection, input method, screens: no GL yet).
    bool Connect(const AppOptions& o, std::string& failure) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            failure = std::string("tallgrass: no window can be opened (") + SDL_GetError() + "); " + kNoDisplayHint;
            return false;
        }
        sdlUp_ = true;
        // Without a display SDL falls back to an invisible off-screen window that nobody can see or close.
        // A screenshot run may draw there; anything else says so and stops.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && o.screenshot.empty()) {
            failure = "tallgrass: no display to open a window on; " + std::string(kNoDisplayHint);
            return false;
        }
        return true;
    }
    // Then the window with its GL context, which loads the GL driver.
    bool Open(const AppOptions& o, std::string& failure) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // kept, but marked, so the input backend can skip them
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Tallgrass", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!window_) {
            failure = std::string("window: cannot open a window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            failure = std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        fullscreen_ = o.fullscreen;
        return true;
    }
    // The context moves from the opening thread to the one that draws.
    void ReleaseContext() { SDL_GL_MakeCurrent(window_, nullptr); }
    bool TakeContext(std::string& failure) {
        if (SDL_GL_MakeCurrent(window_, context_) == 0) return true;
        failure = std::string("window: the OpenGL context cannot be made current: ") + SDL_GetError();
        return false;
    }

    void Sizes(int& ww, int& wh, int& dw, int& dh) const {
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
    }

    void ApplyFrameRate(int requested) override {
        requested_ = requested;
        const int fps = forceUncapped_ ? kUncappedRate : EffectiveFrameRate(requested, playerCap_);
        fps_ = fps;
        // Uncapped means no vsync either; otherwise vsync where the driver has it, plus our own cap.
        if (fps >= kUncappedRate || fps <= 0)
            SDL_GL_SetSwapInterval(0);
        else if (SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(1);
    }
    void ApplyCursor(bool visible, bool locked) override {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
    }
    void ApplyResolution(int w, int h, bool fullscreen) override {
        if (fullscreen != fullscreen_) ToggleFullscreen();
        if (!fullscreen) SDL_SetWindowSize(window_, w, h);
    }
    void ToggleFullscreen() {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    void Swap() { SDL_GL_SwapWindow(window_); }
    bool fullscreen() const { return fullscreen_; }
    int fps() const { return fps_; }
    void ForceUncapped() { forceUncapped_ = true; }
    int playerCap() const { return playerCap_; }
    // The player's cap over whatever the game asks for; applied at once.
    void SetPlayerCap(int cap) {
        playerCap_ = cap;
        ApplyFrameRate(requested_);
    }
    // The display's refresh rate, 0 when it cannot be read.
    int DisplayHz() const {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window_);
        return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlUp_ = false;
    bool fullscreen_ = false;
    bool forceUncapped_ = false;
    int fps_ = 60;
    int requested_ = 60;   // what the game last asked for
    int playerCap_ = 60;
};

// Opens the window and its GL context on a thread of its own (about 70 ms, most of it loading the GL
// driver), then makes the renderer there and warms its programs up, while the caller makes the engine and
// loads the first scene, which need none of them. Until Finish only that thread calls SDL and GL, after
// it only the caller does: the Window is never used from both at once. The display is connected at once,
// beside the engine's making; the GL driver is loaded only once EngineMade is called, since the dynamic
// loader serves one thread at a time and the engine's sound device loads libraries of its own.
class OpenBeside {
public:
    OpenBeside(Window& window, const AppOptions& options)
        : thread_([this, &window, &options] {
              opened_ = window.Connect(options, failure_);
              if (!opened_) return;
              StartupMark("(beside) display");
              WaitForEngine();
              opened_ = window.Open(options, failure_);
              if (!opened_) return;
              StartupMark("(beside) window and GL context");
              preload_.Finish();
              renderer_ = std::make_unique<GlRenderer>();
              StartupMark("(beside) renderer");
              renderer_->WarmUp([this] { return loaded_.load(); });
              StartupMark("(beside) programs warmed up");
              window.ReleaseContext();
          }),
          window_(window) {}
    ~OpenBeside() {
        EngineMade();  // a run that ends before its engine is made
        Join();
        (void)renderer_.release();  // not taken: its context is not current here, so it is left to the exit
    }
    void EngineMade() {
        std::lock_guard<std::mutex> lock(engineMutex_);
        engineMade_ = true;
        engineReady_.notify_one();
        preload_.Start();
    }
    // Waits for the window; true with its context current on this thread, else logs why not.
    bool Finish() {
        EngineMade();
        loaded_ = true;  // the rest of the warm-up is left to the first frame, which would wait for it
        Join();
        const bool ok = opened_ && window_.TakeContext(failure_);
        if (!ok) Log(failure_);
        return ok;
    }
    // The renderer made beside the load, once Finish said yes.
    std::unique_ptr<GlRenderer> TakeRenderer() { return std::move(renderer_); }

private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    void WaitForEngine() {
        std::unique_lock<std::mutex> lock(engineMutex_);
        engineReady_.wait(lock, [this] { return engineMade_; });
    }
    GlDriverPreload preload_;
    std::mutex engineMutex_;
    std::condition_variable engineReady_;
    bool engineMade_ = false;
    bool opened_ = false;
    std::atomic<bool> loaded_{false};
    std::string failure_;
    std::unique_ptr<GlRenderer> renderer_;
    std::thread thread_;
    Window& window_;
};

struct ScreenSize {
    int w, h, drawableW, drawableH;
    bool fullscreen;
};

// Once the window is open and the first scene loaded: the engine learns the real sizes, the renderer is
// made, and whatever the load asked of the screen (cursor, resolution) is applied.
void AttachWindow(Engine& engine, Window& window, SdlInput& input, const ScreenSize& asked,
                  std::unique_ptr<GlRenderer> renderer) {
    int ww, wh, dw, dh;
    window.Sizes(ww, wh, dw, dh);
    engine.info().screenWidth = dw;
    engine.info().screenHeight = dh;
    input.SetDrawableSize(dw, dh);
    if (auto* rs = engine.system<RenderSystem>()) rs->StartGpu(std::move(renderer));
    StartupMark("renderer");
    if (ScreenState* s = GetScreenState(engine)) {
        if (s->width != asked.w || s->height != asked.h || s->fullscreen != asked.fullscreen)
            window.ApplyResolution(s->width, s->height, s->fullscreen);
        else {
            s->width = ww;
            s->height = wh;
        }
        window.ApplyCursor(s->cursorVisible, s->cursorLocked);
        s->backend = &window;
    }
}

// The --screenshot picture: a run that cannot take or write it fails with the path and the reason.
void TakeScreenshot(Engine& engine, const AppOptions& options) {
    const std::string path = std::filesystem::absolute(options.screenshot).string();
    auto failed = [&engine](const std::string& file, const std::string& error) {
        if (!error.empty()) engine.QuitWithError("--screenshot " + file + ": " + error);
    };
    if (!CaptureScreenshot(engine, path, 1, failed)) failed(path, "no picture could be taken");
}

}  // namespace

int RunWindow(const AppOptions& options) {
    Automation automation;
    std::string error;
    if (!automation.Open(options, error)) {
        Log("tallgrass: " + error);
        return 2;
    }
    Window window;
    std::optional<OpenBeside> opening;
    // The window's size as asked for, and the real one once it is open (before the first frame). Full
    // screen, the size is the display's: the load waits for the window.
    ScreenSize asked{options.width, options.height, options.width, options.height, options.fullscreen};
    if (options.fullscreen) {
        opening.emplace(window, options);
        if (!opening->Finish()) return 1;
        window.Sizes(asked.w, asked.h, asked.drawableW, asked.drawableH);
    }
    if (!opening) opening.emplace(window, options);
    // Benchmarks, fixed frame counts and screenshots run as fast as they can.
    if (options.bench || options.frames >= 0) window.ForceUncapped();

    EngineOptions eo = GameEngineOptions(options, /*headless=*/false);
    auto input = std::make_unique<SdlInput>();
    SdlInput* sdlInput = input.get();
    eo.input = std::move(input);
    eo.info.screenWidth = asked.drawableW;
    eo.info.screenHeight = asked.drawableH;
    sdlInput->SetDrawableSize(asked.drawableW, asked.drawableH);
    auto engine = MakeEngine(std::move(eo));
    StartupMark("engine");
    opening->EngineMade();
    automation.Attach(*engine, *sdlInput);
    if (ScreenState* s = GetScreenState(*engine)) {
        s->width = asked.w;
        s->height = asked.h;
        s->fullscreen = asked.fullscreen;
    }
    if (auto* rs = engine->system<RenderSystem>()) rs->SetRenderScaleOverride(options.renderScale);
    // A navmesh no cache holds is built while the scene plays, except in runs that must repeat exactly.
    const bool repeatable = options.dtGiven || !options.inputScript.empty() || !options.screenshot.empty();
    if (NavSystem* nav = Navigation(*engine); nav && !repeatable) nav->whenUncached = NavBuildTiming::InBackground;
    const bool setUp = SetUpGame(*engine, options);
    StartupMark("game set up");
    if (!options.fullscreen && !opening->Finish()) return 1;
    StartupMark("window ready");
    auto renderer = opening->TakeRenderer();
    opening.reset();
    if (!setUp) return 1;
    AttachWindow(*engine, window, *sdlInput, asked, std::move(renderer));
    const int displayHz = window.DisplayHz();
    window.SetPlayerCap(PlayerFrameRateCap(options.fpsCap, &engine->store(), displayHz));
    window.ApplyFrameRate(TargetFrameRate(*engine));
    RenderSystem* present = engine->system<RenderSystem>();
    if (present) present->SetPresenter([&window] { window.Swap(); });
    int ww, wh, dw, dh;

    using Clock = std::chrono::steady_clock;
    const int frames = options.frames;
    int ran = 0;
    bool minimised = false;
    bool audioPausedByGame = false;
    auto start = Clock::now(), last = start;
    double renderedMs = 0.0;
    double firstFrameMs = -1.0;  // launch to the first frame on screen
    FrameTimes frameMs;
    bool ok = true;
    while (ok && !engine->quitRequested() && (frames < 0 || ran < frames)) {
        WindowEvents ev;
        window.Sizes(ww, wh, dw, dh);
        sdlInput->Pump(ev, ww, wh, dw, dh);
        if (ev.quit) break;
        if (ev.toggleFullscreen) window.ToggleFullscreen();
        if ((ev.redraw || ev.toggleFullscreen) && present) present->ForceRedraw();
        const bool wasMinimised = minimised;
        if (ev.minimised) minimised = true;
        if (ev.restored || ev.sizeChanged) minimised = false;
        if (minimised != wasMinimised) {
            // Sound stops with the picture; the game's own pause is put back on return.
            if (minimised) {
                audioPausedByGame = AudioListener::pause(*engine);
                AudioListener::SetPause(*engine, true);
            } else {
                AudioListener::SetPause(*engine, audioPausedByGame);
            }
        }
        if (minimised) {
            // Nothing to show: wait for the window to come back instead of spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            last = Clock::now();
            if (present) present->ForceRedraw();
            continue;
        }
        window.Sizes(ww, wh, dw, dh);
        engine->info().screenWidth = dw;
        engine->info().screenHeight = dh;
        if (ScreenState* s = GetScreenState(*engine)) {
            s->width = ww;
            s->height = wh;
            s->fullscreen = window.fullscreen();
        }
        if (!options.screenshot.empty() && frames >= 0 && ran == frames - 1) TakeScreenshot(*engine, options);

        auto now = Clock::now();
        // A given --dt replaces the clock, so a recorded session replays headless to the same state.
        float real = options.dtGiven ? options.dt : std::chrono::duration<float>(now - last).count();
        last = now;
        auto t0 = Clock::now();
        engine->Step(real);
        ok = automation.AfterFrame(*engine, error);
        // The settings panel writes the cap; it holds from the next frame.
        if (const int cap = PlayerFrameRateCap(options.fpsCap, &engine->store(), displayHz); cap != window.playerCap()) {
            window.SetPlayerCap(cap);
            Log("window: frame-rate cap " + (cap > 0 ? std::to_string(cap) + " fps" : std::string("off")));
        }
        // Past the first frame the swap waits for the next frame's drawing (RenderSystem::SetPresenter).
        if (ran == 0 && present) present->PresentPending();
        if (ran == 0) {
            StartupDone();
            engine->store().SyncFromNowOn();
        }
        const double frameMsNow = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        renderedMs += frameMsNow;
        if (options.bench) frameMs.Add(frameMsNow);
        if (options.bench && ran == 0) firstFrameMs = MsSinceLaunch();
        ++ran;

        const int fps = window.fps();
        if (fps > 0 && fps < kUncappedRate) {
            auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
    // A screenshot asked for with fewer frames than needed still gets one last frame.
    if (!options.screenshot.empty() && frames == 0) {
        TakeScreenshot(*engine, options);
        engine->Step(1.0f / 60.0f);
    }
    if (present) present->PresentPending();
    double total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ok = EndRun(*engine, options, automation, ran, ok, error);
    if (options.bench) {
        double ms = ran > 0 ? total / ran : 0.0;
        std::printf("fps=%.1f ms_per_frame=%.3f\n", ms > 0 ? 1000.0 / ms : 0.0, ms);
        std::printf("frames=%d ms_per_frame=%.4f %s peak_rss_mb=%.1f first_frame_ms=%.0f\n", ran,
                    ran > 0 ? renderedMs / ran : 0.0, frameMs.Summary().c_str(), PeakRssMb(), firstFrameMs);
    }
    engine.reset();  // GL resources go while the context is still current
    return ok ? 0 : 1;
}

namespace {
const bool kRegistered = RegisterRunner("window", RunWindow);
}  // namespace

}  // namespace tg
