#pragma once
// The real-time clock the ads service counts its delays on (load time, countdown, frequency cap). Real
// time, not game time: adverts keep their pace while the game is paused or in slow motion. The engine's
// clock reads the engine's real-time counter (in headless runs the fixed frame times); tests hand the
// service a clock they advance by hand, so nothing waits on the wall clock.
#include "platform/core/engine.h"

namespace tg {

class AdsClock {
public:
    virtual ~AdsClock() = default;
    virtual double Now() const = 0;  // seconds, never decreasing
};

class EngineRealClock final : public AdsClock {
public:
    explicit EngineRealClock(const Engine& engine) : engine_(engine) {}
    double Now() const override { return engine_.time().realtimeSinceStartup; }

private:
    const Engine& engine_;
};

class ManualAdsClock final : public AdsClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { if (seconds > 0) now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace tg
