#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Of the live listeners (enabled, object
// active) the one made live last hears; switching it off hands over to the previous live one. With no live
// listener nothing is heard (sources still play on).
//
// The global volume and pause belong to the engine (a fresh engine starts at volume 1, not paused) and may
// be set in any phase, with or without a listener in the scene.
#include "platform/core/component.h"

namespace tg {

class Engine;

class AudioListener final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Loudness of everything, 0..1 (values outside are clamped).
    static float volume(Engine& engine);
    static void SetVolume(Engine& engine, float volume);
    // While paused no source moves on and nothing is heard; Play calls wait for the end of the pause.
    static bool pause(Engine& engine);
    static void SetPause(Engine& engine, bool paused);
};

}  // namespace tg
