#pragma once
// AudioSource: plays clips from its object. Playback runs on real time x pitch (not game time: the game
// sets pitch to the time scale for slow motion, and menus keep sounding at time scale 0). The audio phase
// (after LateUpdate) starts new voices, moves every voice on and ends the finished ones; a voice started in
// frame N first moves on in the audio phase after the one that starts it. Headless runs play silently with
// the same state.
//
// A source plays only while it is enabled and its object is active: Play on one that is not is ignored
// (logged once), and switching it off stops it. Switching it on again with playOnAwake set plays the clip.
// Calls are allowed in any phase.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/scene/asset.h"

namespace tg {

class AudioSystem;
struct ListenerPose;

class AudioSource final : public Behaviour {
public:
    // --- fields (scene) ---------------------------------------------------------------------------
    Asset<AudioClip> clip;
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback rate; 0 holds still, negative counts as 0
    bool loop = false;          // the clip started by Play repeats
    bool playOnAwake = true;    // Play when the source becomes live
    bool mute = false;
    float spatialBlend = 0.0f;  // 0: heard flat, 1: placed at the object and fading with distance
    float minDistance = 1.0f;   // metres: full loudness within
    float maxDistance = 500.0f; // metres: no further fading beyond

    void fields(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays `clip` from the start (restarting it if it plays); one-shots go on.
    void Play();
    // Plays `c` once on top of whatever plays, at volume x volumeScale (a product that is not finite, such
    // as 1 / 0 for "full loudness whatever the volume", counts as 1; the result is kept within 0..1).
    void PlayOneShot(const Asset<AudioClip>& c, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();

    // The clip or a one-shot is playing.
    bool isPlaying() const { return !voices_.empty(); }
    // Seconds into the clip started by Play (within one pass for a loop); 0 when it does not play.
    float time() const;
    // Loudness the mix gave it in the last audio phase: the loudest voice's gain after volume, listener
    // volume and distance (0 when nothing plays, nobody listens, or it is muted or paused).
    float heardVolume() const { return heard_; }

    // --- audio system side ------------------------------------------------------------------------
    void AudioPhase(AudioSystem& system, float realSeconds, const ListenerPose* listener, float listenerVolume);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // seconds into the clip
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool started = false;   // handed to the backend
        uint32_t id = 0;        // backend voice
    };
    bool CanPlay();
    void StopVoice(Voice& v);

    std::vector<Voice> voices_;
    AudioSystem* system_ = nullptr;
    float heard_ = 0.0f;
    bool reported_ = false;
};

}  // namespace tg
