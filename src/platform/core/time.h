#pragma once
// The engine's clocks. The engine writes these at the start of every frame (and around each physics step);
// game code reads them and may write timeScale and fixedDeltaTime. Game code never reads the system clock.

namespace tg {

struct TimeState {
    // Writable by game code.
    float timeScale = 1.0f;          // 0 stops game time, physics steps and delayed calls; negative counts as 0
    float fixedDeltaTime = 0.02f;    // physics step length in game seconds; may change every frame
    float maximumDeltaTime = 1.0f / 3.0f;  // a real frame longer than this counts as this long
    int maxStepsPerFrame = 20;       // physics steps per frame at most; the backlog beyond is dropped

    // Read-only for game code.
    float deltaTime = 0.0f;          // game seconds of this frame; the step length inside physics-step calls
    float time = 0.0f;               // game clock; the step's time inside physics-step calls
    float fixedTime = 0.0f;          // time of the last physics step
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float unscaledTime = 0.0f;       // real seconds since start
    float realtimeSinceStartup = 0.0f;
    int frameCount = 0;
    bool inFixedStep = false;        // true during physics-step calls
};

}  // namespace tg
