#pragma once
// A sound clip: decoded samples kept in memory (interleaved floats in [-1, 1]), from a WAV or OGG file or
// made by a procedural recipe (asset kind "sound", see docs/audio.md). Shared read-only by every source that
// plays it; the sound device keeps its own copy while the clip lives.
#include <string>
#include <vector>

namespace tg {

struct AudioClip {
    std::string name;
    int channels = 1;         // 1 mono, 2 stereo
    int sampleRate = 44100;   // frames per second
    std::vector<float> samples;  // frames x channels, interleaved

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    // Seconds at pitch 1.
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
};

}  // namespace tg
