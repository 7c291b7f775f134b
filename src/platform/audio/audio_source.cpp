/*
 * Turns play calls into a list of voices and moves them on once per audio phase. Play and
 * PlayOneShot only append a voice that is not started; AudioPhase later hands it to the backend,
 * and from then on advances, updates or ends it. The position kept here, not the backend, decides
 * when a voice is over, so playback state is the same whether or not anything sounds.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(AudioSource, "AudioSource");

void AudioSource::fields(Fields& f) {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("mute", mute);
    f("spatialBlend", spatialBlend);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
}

void AudioSource::Awake() {
    system_ = &AudioSystem::Of(engine());
    system_->AddSource(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::CanPlay() {
    if (isActiveAndEnabled()) return true;
    // The flag is not cleared again, so a source logs this once in its life, however many calls
    // are refused.
    if (!reported_) {
        reported_ = true;
        Log("AudioSource on '" + name() + "' cannot play while it is disabled or its object is inactive");
    }
    return false;
}

void AudioSource::StopVoice(Voice& v) {
    // A voice still waiting for its first audio phase, or one the backend could not start, has
    // nothing to stop there.
    if (v.started && v.id && system_) system_->backend().Stop(v.id);
    v.id = 0;
}

void AudioSource::Play() {
    if (!CanPlay() || !clip) return;
    // Only the voice of an earlier Play is removed; one-shots share the list and are stepped over.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->oneShot) {
            ++it;
            continue;
        }
        StopVoice(*it);
        it = voices_.erase(it);
    }
    Voice v;
    v.clip = clip.ptr;
    voices_.push_back(std::move(v));
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& c, float volumeScale) {
    if (!CanPlay() || !c) return;
    Voice v;
    v.clip = c.ptr;
    v.oneShot = true;
    v.volumeScale = volumeScale;
    voices_.push_back(std::move(v));
}

void AudioSource::Stop() {
    for (Voice& v : voices_) StopVoice(v);
    voices_.clear();
}

float AudioSource::time() const {
    for (const Voice& v : voices_)
        if (!v.oneShot) return static_cast<float>(v.position);
    return 0.0f;
}

void AudioSource::AudioPhase(AudioSystem& system, float realSeconds, const ListenerPose* listener,
                             float listenerVolume) {
    heard_ = 0.0f;
    if (voices_.empty()) return;
    system_ = &system;
    const float rate = std::max(pitch, 0.0f);
    // While held, voices are still visited and new ones started, but no position moves.
    const float dt = system.held() ? 0.0f : realSeconds;

    float distanceGain = 1.0f;
    const Vector3 where = transform()->position();
    const float blend = Mathf::Clamp01(spatialBlend);
    if (listener && blend > 0.0f) {
        // The floor keeps lo above zero and d is at least lo, so the ratio lies in 0..1. With
        // minDistance 1, a listener 4 m away and blend 0.5, lo / d is 0.25 and the gain 0.625.
        float lo = std::max(minDistance, 1e-3f);
        float d = Mathf::Clamp(Vector3::Distance(listener->position, where), lo, std::max(maxDistance, lo));
        distanceGain = Mathf::LerpUnclamped(1.0f, lo / d, blend);
    }
    // Without a listener the gain is 0, yet the voices below still advance and end on time.
    const float common = (mute || !listener ? 0.0f : listenerVolume) * distanceGain;

    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = *it;
        const float length = v.clip->length();
        const bool loops = !v.oneShot && loop;
        // A voice not yet started skips this step, so it enters the backend at position 0 rather
        // than one frame in.
        if (v.started) {
            v.position += static_cast<double>(dt) * rate;
            if (loops && length > 0.0f) {
                // Keeps the overshoot: in a 2 s loop, 1.9 s plus 0.3 s wraps to 0.2 s. A loop of
                // zero length goes to the branch below and ends.
                v.position = std::fmod(v.position, static_cast<double>(length));
            } else if (v.position >= length) {
                StopVoice(v);
                it = voices_.erase(it);
                continue;
            }
        }
        float own = volume * (v.oneShot ? v.volumeScale : 1.0f);
        if (!std::isfinite(own)) own = 1.0f;
        VoiceOutput out;
        out.gain = Mathf::Clamp01(own) * common;
        out.pitch = rate;
        out.loop = loops;
        out.spatial = blend > 0.0f;
        out.position = where;
        if (!v.started) {
            v.id = system.backend().Start(v.clip, out, static_cast<float>(v.position));
            v.started = true;
        } else if (v.id) {
            system.backend().Update(v.id, out);
        }
        if (!system.held()) heard_ = std::max(heard_, out.gain);
        ++it;
    }
}

}  // namespace tg
