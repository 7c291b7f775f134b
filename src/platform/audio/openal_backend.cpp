// OpenAL Soft: one AL source per voice, one buffer per clip (uploaded on first play, freed once the clip
// is gone). Distance attenuation is computed by the audio system, so AL only pans (rolloff 0).
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace tg {
namespace {

// Counts live OpenALBackend objects through their constructor and destructor; atomic, so it can be
// read without a lock.
std::atomic<int> gOpenDevices{0};

// Engine coordinates are left-handed (z forward); OpenAL's are right-handed (the listener looks down -z).
void ToAL(Vector3 v, ALfloat out[3]) {
    // Only z changes sign: engine forward (0, 0, 1) becomes (0, 0, -1), the way an OpenAL listener
    // faces by default.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Takes over an open device and its current context and releases both. Voice ids map to AL
// sources, while voices of the same clip share one buffer.
class OpenALBackend final : public AudioBackend {
public:
    OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) { ++gOpenDevices; }
    ~OpenALBackend() override {
        --gOpenDevices;
        // The order matters: AL refuses to delete a buffer still attached to a source, and a
        // device cannot be closed while it has a context, so sources go first, then buffers,
        // context and device.
        for (auto& [id, src] : sources_) {
            alSourceStop(src);
            alDeleteSources(1, &src);
        }
        for (auto& b : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return "OpenAL"; }
    bool silent() const override { return false; }

    uint32_t Start(const std::shared_ptr<const AudioClip>& clip, const VoiceOutput& out, float offset) override {
        ALuint buffer = BufferFor(clip);
        if (!buffer) return 0;
        // Clears any older error, so the check below speaks only for alGenSources.
        alGetError();
        ALuint src = 0;
        alGenSources(1, &src);
        if (alGetError() != AL_NO_ERROR) return 0;  // out of sources: this voice stays silent
        alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
        Apply(src, out);
        alSourcef(src, AL_SEC_OFFSET, offset);
        alSourcePlay(src);
        // A voice started during a pause is paused at once; SetPaused(false) then sets it going
        // with the others.
        if (paused_) alSourcePause(src);
        // Counts up before use, so the first id is 1 and 0 stays free to mean "no voice".
        uint32_t id = ++next_;
        sources_[id] = src;
        return id;
    }

    void Update(uint32_t voice, const VoiceOutput& out) override {
        auto it = sources_.find(voice);
        if (it != sources_.end()) Apply(it->second, out);
    }

    void Stop(uint32_t voice) override {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return;
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        sources_.erase(it);
    }

    void SetListener(const ListenerPose& pose) override {
        ALfloat p[3], o[6];
        ToAL(pose.position, p);
        ToAL(pose.forward, o);
        ToAL(pose.up, o + 3);
        alListenerfv(AL_POSITION, p);
        alListenerfv(AL_ORIENTATION, o);
    }

    void SetPaused(bool paused) override {
        // The audio system calls this every frame. Without the early return, alSourcePlay would
        // restart each playing source from its beginning; on a paused one it resumes.
        if (paused == paused_) return;
        paused_ = paused;
        for (auto& [id, src] : sources_) {
            if (paused) alSourcePause(src);
            else alSourcePlay(src);
        }
    }

    void Collect() override {
        buffers_.erase(std::remove_if(buffers_.begin(), buffers_.end(),
                                      [](Buffer& b) {
                                          if (!b.clip.expired()) return false;
                                          alDeleteBuffers(1, &b.buffer);
                                          return true;
                                      }),
                       buffers_.end());
    }

private:
    // `key` is only compared, never followed. A new clip may get the address of a freed one, so a
    // match counts only while `clip` has not expired. The weak pointer also keeps this cache from
    // holding clips in memory.
    struct Buffer {
        const AudioClip* key;
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer;
    };

    void Apply(ALuint src, const VoiceOutput& out) {
        alSourcef(src, AL_GAIN, out.gain);
        // AudioSource passes a rate of 0 for a voice that holds still, but AL's pitch must be
        // positive, so 0 reaches it as 0.01.
        alSourcef(src, AL_PITCH, std::max(out.pitch, 0.01f));
        alSourcei(src, AL_LOOPING, out.loop ? AL_TRUE : AL_FALSE);
        // A flat voice sits at the zero offset relative to the listener, so it stays centred
        // wherever the listener goes.
        ALfloat p[3] = {0, 0, 0};
        if (out.spatial) ToAL(out.position, p);
        alSourcei(src, AL_SOURCE_RELATIVE, out.spatial ? AL_FALSE : AL_TRUE);
        alSourcefv(src, AL_POSITION, p);
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        for (auto& b : buffers_)
            if (b.key == clip.get() && !b.clip.expired()) return b.buffer;
        // A recipe's samples may still be in the making: this waits for that one clip only.
        const std::vector<float>& samples = clip->Samples();
        // Start turns this 0 into voice id 0, so an empty clip takes up no AL source.
        if (samples.empty()) return 0;
        std::vector<int16_t> pcm(samples.size());
        // Clamping first keeps the scaled value inside 16 bits: 1.5 becomes 32767, and 0.5 becomes
        // 16383 because the cast drops the fraction.
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
        // One check covers both creating and filling the buffer. A failed clip is not cached, so
        // its next Start tries the upload again.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_.push_back({clip.get(), clip, buffer});
        return buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<uint32_t, ALuint> sources_;
    std::vector<Buffer> buffers_;
    uint32_t next_ = 0;
    bool paused_ = false;
};

}  // namespace

int OpenSoundDevices() { return gOpenDevices.load(); }

std::unique_ptr<AudioBackend> MakeOpenALBackend(std::string& error) {
    const char* wanted = std::getenv("TALLGRASS_AUDIO_DEVICE");
    // A variable that is set but empty counts as unset; a null name asks OpenAL for the default
    // device.
    if (wanted && !*wanted) wanted = nullptr;
    ALCdevice* device = alcOpenDevice(wanted);
    if (!device) {
        error = wanted ? std::string("the sound device \"") + wanted + "\" could not be opened"
                       : "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // On failure, whatever was already made is undone in reverse, context before device, since no
    // backend object exists yet to do it.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound device refused a context";
        return nullptr;
    }
    // Needs the context made current above. Gains arrive with distance already applied, so AL must
    // not fade them a second time.
    alDistanceModel(AL_NONE);
    return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace tg
