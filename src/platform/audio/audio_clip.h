#pragma once
// A sound clip: decoded samples kept in memory (interleaved floats in [-1, 1]), from a WAV or OGG file or
// made by a procedural recipe (asset kind "sound", see docs/audio.md). Shared read-only by every source that
// plays it; the sound device keeps its own copy while the clip lives.
#include <memory>
#include <string>
#include <vector>

namespace tg {

class LaterSamples;

struct AudioClip {
    std::string name;
    int channels = 1;         // 1 mono, 2 stereo
    int sampleRate = 44100;   // frames per second
    std::vector<float> samples;  // frames x channels, interleaved; empty when `later` holds them
    // A recipe's samples made after the load (later_samples.h): its length is known at once, the samples
    // when something first reads them. Headless nothing does.
    std::shared_ptr<LaterSamples> later;

    int frames() const;
    // Seconds at pitch 1.
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
    // The samples, made (or waited for) now if they come later. Any thread.
    const std::vector<float>& Samples() const;
};

}  // namespace tg
