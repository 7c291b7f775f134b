#pragma once
// Where voices are heard (platform-internal). The audio system keeps every observable state itself (what
// plays, how far it got) and only tells a backend what to sound, so the silent backend of headless runs and
// the OpenAL backend of the window behave the same to the game.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace tg {

struct VoiceOutput {
    float gain = 1.0f;   // linear, listener volume and distance already applied
    float pitch = 1.0f;  // playback rate, > 0
    bool loop = false;
    bool spatial = false;  // placed in the world at `position`; otherwise heard at the listener
    Vector3 position;      // world, metres (engine coordinates)
};

struct ListenerPose {
    Vector3 position;
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual bool silent() const = 0;
    // Starts `clip` `offset` seconds in; returns the voice's id, 0 if it could not start (it then stays silent
    // but still counts as playing).
    virtual uint32_t Start(const std::shared_ptr<const AudioClip>& clip, const VoiceOutput& out, float offset) = 0;
    virtual void Update(uint32_t voice, const VoiceOutput& out) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void SetListener(const ListenerPose& pose) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Once per frame after the updates: release what is no longer used.
    virtual void Collect() {}
};

std::unique_ptr<AudioBackend> MakeSilentBackend();
// The default device, or the one named by TALLGRASS_AUDIO_DEVICE. nullptr and `error` when none opens.
std::unique_ptr<AudioBackend> MakeOpenALBackend(std::string& error);
// How many sound devices this process has open now (the OpenAL backends alive): with none, no clip's
// samples are read, so recipes are not made ahead.
int OpenSoundDevices();

}  // namespace tg
