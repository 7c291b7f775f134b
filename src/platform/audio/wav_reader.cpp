// A small RIFF WAVE reader: walks the chunks, takes "fmt " and "data", ignores the rest.
#include <cstring>
#include <string>

#include "platform/audio/sound_files.h"

namespace tg {
namespace {

// The top byte is widened to unsigned first, because as an int a byte of 128 or more would be
// shifted into the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool Fail(std::string& error, const char* what) {
    error = what;
    return false;
}

}  // namespace

// Collects the format fields and a pointer into `b` while walking the chunks, and checks them only
// after the walk, so the two chunks may come in either order. `out` is untouched on failure.
bool ReadWav(const std::vector<uint8_t>& b, AudioClip& out, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + pos;
        size_t size = U32(chunk + 4);
        // Cannot wrap below zero, as the loop condition leaves at least the 8 header bytes.
        size_t avail = b.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) return Fail(error, "the format chunk is cut short");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // The sub-format's first two bytes sit 24 bytes into the chunk body, hence the size of
            // at least 26.
            if (format == 0xFFFE && size >= 26) format = U16(chunk + 32);  // extensible: the sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size <= avail ? size : avail;  // a truncated file keeps what it has
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    if (!channels) return Fail(error, "the file has no format chunk");
    if (!data) return Fail(error, "the file has no data chunk");
    if (channels < 1 || channels > 2) return Fail(error, "only mono and stereo sounds are supported");
    if (rate < 1000 || rate > 192000) return Fail(error, "the sample rate is out of range");
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return Fail(error, "only PCM (8/16/24/32 bit) and 32-bit float WAVE data are supported");

    const size_t bytesPer = static_cast<size_t>(bits / 8);
    // Drops a partial last frame: 11 bytes of 16-bit stereo hold 5 whole samples, of which 4 are
    // kept.
    const size_t count = dataSize / bytesPer / channels * channels;
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * bytesPer;
        float v = 0.0f;
        if (flt) {
            uint32_t u = U32(p);
            std::memcpy(&v, &u, 4);
        } else if (bits == 8) {
            // 8-bit WAVE samples are unsigned with silence at 128, so 0 gives -1 and 128 gives 0.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(U16(p)) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes fill the top of the word, so the shift back down copies the sign: FF
            // FF FF becomes -1.
            int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            v = static_cast<float>(s) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
        }
        out.samples[i] = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
    }
    return true;
}

}  // namespace tg
