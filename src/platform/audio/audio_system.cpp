/*
 * Owns the backend and weighs which listener hears, then runs one audio pass per Render. Sources
 * and listeners register themselves and are held by Ref, so entries whose object is gone read as
 * null and are dropped or skipped. Within a pass the pause state and listener pose reach the
 * backend before the sources do, and unused buffers are collected last.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tg {


AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (auto* s = engine.system<AudioSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<AudioSystem>(MakeSilentBackend()));
}

std::unique_ptr<AudioSystem> AudioSystem::ForEngine(const Engine& engine) {
    if (engine.info().headless) return std::make_unique<AudioSystem>(MakeSilentBackend());
    std::string error;
    auto backend = MakeOpenALBackend(error);
    if (!backend) {
        Log("Audio: " + error + "; the game runs without sound");
        backend = MakeSilentBackend();
    }
    return std::make_unique<AudioSystem>(std::move(backend));
}

bool AudioSystem::silent() const { return backend_->silent(); }
const char* AudioSystem::backendName() const { return backend_->name(); }

void AudioSystem::AddSource(AudioSource* source) {
    // A source listed twice would advance twice in one frame.
    for (auto& s : sources_)
        if (s.get() == source) return;
    sources_.push_back(source);
}

void AudioSystem::ListenerLive(AudioListener* listener, bool live) {
    // Erasing first means a listener that goes live again moves to the end, where it takes over,
    // and is not listed twice. Dead entries leave on the same pass.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](auto& l) { return !l || l.get() == listener; }),
                     listeners_.end());
    if (live) listeners_.push_back(listener);
}

AudioListener* AudioSystem::activeListener() const {
    // Walks from the newest back, so when the last one is gone or inactive the one before it
    // hears.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioSystem::Render(Engine& engine) {
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](auto& s) { return !s; }), sources_.end());
    // Comes before the sources run, so a voice started during a hold finds the backend already
    // paused.
    backend_->SetPaused(held());
    ListenerPose pose;
    AudioListener* listener = activeListener();
    if (listener) {
        Transform* t = listener->transform();
        pose.position = t->position();
        pose.forward = t->forward();
        pose.up = t->up();
        backend_->SetListener(pose);
    }
    const float dt = engine.time().unscaledDeltaTime;
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) s->AudioPhase(*this, dt, listener ? &pose : nullptr, volume);
    // Voices hold their clips, so a clip whose last voice ended above can have its buffer freed in
    // this same frame.
    backend_->Collect();
}

}  // namespace tg
