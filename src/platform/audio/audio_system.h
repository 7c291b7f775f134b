#pragma once
// The audio phase: after LateUpdate (with the render hook, when every transform is final) the system places
// the listener, runs every registered source's voices on real time and tells the backend what to sound.
// In a window it uses the sound device through OpenAL; headless, or when no device opens (said once in the
// log), it runs silent with the same observable state.
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

namespace tg {

class AudioBackend;
class AudioListener;
class AudioSource;
class Engine;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The engine's audio system; an engine made without one (a bare test engine) gets a silent one.
    static AudioSystem& Of(Engine& engine);
    // The system a made engine gets: silent when headless, else OpenAL with a silent fallback.
    static std::unique_ptr<AudioSystem> ForEngine(const Engine& engine);

    float volume = 1.0f;  // global listener volume, 0..1
    bool paused = false;         // the game's pause (AudioListener::SetPause)
    bool heldByOverlay = false;  // an overlay (the ads) holds every sound while it shows
    // Nothing moves on and nothing is heard.
    bool held() const { return paused || heldByOverlay; }

    bool silent() const;
    const char* backendName() const;
    AudioBackend& backend() { return *backend_; }

    void AddSource(AudioSource* source);
    void ListenerLive(AudioListener* listener, bool live);
    // The listener that hears, or nullptr.
    AudioListener* activeListener() const;

    void Render(Engine& engine) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;  // in the order they went live; the last one hears
};

}  // namespace tg
