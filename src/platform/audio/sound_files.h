#pragma once
// Decoding sound files into clips (platform-internal). Each returns false and sets `error` (one short
// sentence) on data it cannot read.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tg {

// RIFF WAVE: PCM 8, 16, 24 or 32 bit, or 32-bit float; mono or stereo (more channels are refused).
bool ReadWav(const std::vector<uint8_t>& bytes, AudioClip& out, std::string& error);
// Ogg Vorbis, mono or stereo.
bool ReadOgg(const std::vector<uint8_t>& bytes, AudioClip& out, std::string& error);

}  // namespace tg
