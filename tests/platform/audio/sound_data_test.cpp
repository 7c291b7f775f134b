/*
 * Checks how sound data becomes float samples: WAV and Ogg bytes go through ReadWav and ReadOgg,
 * and JSON recipes through MakeSoundFromRecipe. The reader tests build their input in memory with
 * the Wav helper, while the last test reads the recipes in the content directory. The refusal
 * tests look at the error text as well as at the false result, since that text is how a sound's
 * maker learns what to change.
 */
#include "test_paths.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/sound_files.h"
#include "platform/audio/sound_recipe.h"

namespace tg {
namespace {

using nlohmann::json;

// A RIFF WAVE image with one "fmt " chunk, an unrelated chunk and the data.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    // Copies bytes as the host holds them, so the size and format fields come out little-endian,
    // as RIFF wants, on a little-endian machine only.
    auto put = [&](const void* p, size_t n) { b.insert(b.end(), (const uint8_t*)p, (const uint8_t*)p + n); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size stays 0, so the images that should decode must do so without a true total
    // here.
    u32(0);
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(static_cast<uint16_t>(format));
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Integer arithmetic: 16-bit mono at 22050 Hz gives 44100 bytes a second and 2 bytes a frame,
    // but 4-bit mono gives a frame size of 0.
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    put("LIST", 4);
    // The size says 3 while 4 bytes follow. A reader that skips just 3 lands on the padding byte
    // and misses the "data" id after it.
    u32(3);
    put("abc\0", 4);  // odd size: padded
    put("data", 4);
    u32(static_cast<uint32_t>(data.size()));
    put(data.data(), data.size());
    return b;
}

TEST(WavReader, DecodesSampleFormats) {
    struct Case {
        int format, channels, bits;
        std::vector<uint8_t> data;
        std::vector<float> samples;
    };
    float half = 0.5f;
    std::vector<uint8_t> floatBytes(4);
    std::memcpy(floatBytes.data(), &half, 4);
    // By hand: 0x4000 is 16384 / 32768 = 0.5 and 0xC000 is -0.5. 8-bit samples are unsigned around
    // 128, so 0xC0 gives (192 - 128) / 128 = 0.5. In 24 bits 0x400000 is half of 0x800000.
    for (const Case& c : {Case{1, 1, 16, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
                          Case{1, 2, 8, {0xC0, 0x40}, {0.5f, -0.5f}},
                          Case{1, 1, 24, {0x00, 0x00, 0x40}, {0.5f}},
                          Case{3, 1, 32, floatBytes, {0.5f}}}) {
        AudioClip clip;
        std::string error;
        ASSERT_TRUE(ReadWav(Wav(c.format, c.channels, 22050, c.bits, c.data), clip, error)) << error;
        EXPECT_EQ(clip.channels, c.channels);
        EXPECT_EQ(clip.sampleRate, 22050);
        // Must stop the test on a mismatch, because the loop below indexes the clip by the
        // expected size.
        ASSERT_EQ(clip.samples.size(), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip.samples[i], c.samples[i], 1e-4f);
    }
}

TEST(WavReader, RefusesWhatItCannotPlay) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* says;
    };
    auto cut = Wav(1, 1, 44100, 16, {1, 2, 3, 4});
    // 12 bytes of RIFF header and 8 of the "fmt " chunk's id and size: the chunk promises 16 bytes
    // and none follow.
    cut.resize(20);
    for (const Case& c : {Case{{'R', 'I', 'F', 'F'}, "not a RIFF WAVE"},
                          Case{Wav(1, 6, 44100, 16, {0, 0}), "mono and stereo"},
                          Case{Wav(2, 1, 44100, 4, {0, 0}), "PCM"},
                          Case{Wav(1, 1, 10, 16, {0, 0}), "sample rate"},
                          Case{cut, "cut short"}}) {
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(ReadWav(c.bytes, clip, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(ReadOgg({1, 2, 3}, clip, error));
    EXPECT_FALSE(error.empty());
}

TEST(SoundRecipe, LayersMixIntoADeterministicClip) {
    // The tone fills 0 to 0.5 s: attack to 0.1, decay to 0.2, sustain to 0.4, then release. The
    // chirps start at 0.5, 0.7 and 0.9 s and last 0.05 s each. The windows measured below keep
    // clear of the edges between these stretches.
    json recipe = json::parse(R"({
        "channels": 2, "sampleRate": 8000,
        "layers": [
            {"type": "tone", "wave": "sine", "frequency": 200, "duration": 0.5,
             "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1}, "pan": -1},
            {"type": "chirp", "from": 1000, "to": 2000, "duration": 0.05, "repeat": 3, "every": 0.2, "start": 0.5}
        ]})");
    AudioClip a, b;
    std::string error;
    ASSERT_TRUE(MakeSoundFromRecipe(recipe, a, error)) << error;
    ASSERT_TRUE(MakeSoundFromRecipe(recipe, b, error)) << error;
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_EQ(a.channels, 2);
    // The last chirp ends the clip: start 0.5, two intervals of 0.2, and its own 0.05.
    EXPECT_NEAR(a.length(), 0.5f + 0.4f + 0.05f, 1e-3f);
    // Largest absolute sample of one channel between two times in seconds. Samples are
    // interleaved, so frame f of channel ch is at f * 2 + ch, with 0 as left.
    auto peak = [&](float from, float to, int ch) {
        float p = 0;
        for (int f = static_cast<int>(from * 8000); f < static_cast<int>(to * 8000); ++f)
            p = std::max(p, std::fabs(a.samples[f * 2 + ch]));
        return p;
    };
    EXPECT_GT(peak(0.09f, 0.11f, 0), 0.95f);                // top of the attack
    EXPECT_NEAR(peak(0.25f, 0.35f, 0), 0.5f, 0.02f);        // sustain level
    EXPECT_FLOAT_EQ(peak(0.0f, 0.5f, 1), 0.0f);             // panned hard left
    EXPECT_GT(peak(0.7f, 0.75f, 1), 0.5f);                  // the second chirp
    EXPECT_FLOAT_EQ(peak(0.56f, 0.69f, 1), 0.0f);           // the gap between chirps
}

TEST(SoundRecipe, BadRecipesNameWhereAndWhat) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The repeated noise would end at 2 * 20 + 50 = 90 s. That comes from three fields together,
    // so the layer is named and not one field.
    for (Case c : {Case{R"({"layers": []})", "/layers"},
                   Case{R"({"layers": [{"type": "bell"}]})", "/layers/0/type"},
                   Case{R"({"layers": [{"type": "tone", "frequency": -5}]})", "/layers/0/frequency"},
                   Case{R"({"layers": [{"type": "tone", "lowpass": 300}]})", "/layers/0/lowpass"},
                   Case{R"({"layers": [{"type": "noise", "envelope": {"attack": "fast"}}]})", "/layers/0/envelope/attack"},
                   Case{R"({"layers": [{"type": "notes", "notes": [440, -1]}]})", "/layers/0/notes/1"},
                   Case{R"({"layers": [{"type": "noise", "duration": 50, "repeat": 3, "every": 20}]})", "/layers/0"},
                   Case{R"({"channels": 6, "layers": [{"type": "noise"}]})", "/channels"}}) {
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(MakeSoundFromRecipe(json::parse(c.text), clip, error)) << c.text;
        // rfind from position 0 is a prefix test: the error has to begin with the path.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " gave: " << error;
    }
}

// Every shipped recipe makes a clip that is neither silent nor clipped flat.
TEST(SoundRecipe, ShippedSoundsAreAudible) {
    namespace fs = std::filesystem;
    int count = 0;
    for (auto& e : fs::directory_iterator(fs::path(TALLGRASS_CONTENT_DIR) / "sounds")) {
        if (e.path().extension() != ".json") continue;
        ++count;
        std::ifstream in(e.path());
        // The last two arguments let a malformed file throw, which fails the test, and let recipes
        // hold comments.
        json j = json::parse(in, nullptr, true, true);
        AudioClip clip;
        std::string error;
        ASSERT_TRUE(MakeSoundFromRecipe(j, clip, error)) << e.path() << ": " << error;
        float peak = 0;
        size_t railed = 0;
        for (float v : clip.samples) {
            peak = std::max(peak, std::fabs(v));
            if (std::fabs(v) >= 1.0f) ++railed;
        }
        EXPECT_GT(peak, 0.05f) << e.path();
        // Fewer than 1% of the samples plus one may sit at full scale: at most 80 of 8000, and
        // none in a clip under 100 samples.
        EXPECT_LT(railed, clip.samples.size() / 100 + 1) << e.path() << " clips";
    }
    // Without this, a folder with no recipes would pass with nothing checked.
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace tg
