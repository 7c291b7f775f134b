// Ogg Vorbis through stb_vorbis (the implementation lives in the stb library).
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <string>

#include "platform/audio/sound_files.h"

namespace tg {

// Decodes the whole file at once to 16-bit samples. stb_vorbis allocates that block and the caller
// must free it, as both exits after the first check do. `out` is written only once the checks have
// passed.
bool ReadOgg(const std::vector<uint8_t>& bytes, AudioClip& out, std::string& error) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm) {
        error = "not a readable Ogg Vorbis file";
        return false;
    }
    if (channels < 1 || channels > 2) {
        std::free(pcm);
        error = "only mono and stereo sounds are supported";
        return false;
    }
    out.channels = channels;
    out.sampleRate = rate;
    out.samples.resize(static_cast<size_t>(frames) * channels);
    // Maps 16-bit values to floats: -32768 becomes -1 and 16384 becomes 0.5.
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = pcm[i] / 32768.0f;
    std::free(pcm);
    return true;
}

}  // namespace tg
