/*
 * Connects listener components to the engine's AudioSystem. Going live or dark edits that system's
 * listener list, while the static calls read and write its volume and pause directly, so they work
 * with no listener present.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(AudioListener, "AudioListener");

void AudioListener::OnEnable() { AudioSystem::Of(engine()).ListenerLive(this, true); }
void AudioListener::OnDisable() { AudioSystem::Of(engine()).ListenerLive(this, false); }

float AudioListener::volume(Engine& engine) { return AudioSystem::Of(engine).volume; }
void AudioListener::SetVolume(Engine& engine, float v) { AudioSystem::Of(engine).volume = Mathf::Clamp01(v); }
bool AudioListener::pause(Engine& engine) { return AudioSystem::Of(engine).paused; }
void AudioListener::SetPause(Engine& engine, bool p) { AudioSystem::Of(engine).paused = p; }

}  // namespace tg
