/*
 * Answers a clip's size and hands out its samples, from `later` when it is set, else from
 * `samples`.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/later_samples.h"

namespace tg {

int AudioClip::frames() const {
    // A clip without channels counts as empty, which also keeps the division below defined.
    if (channels <= 0) return 0;
    size_t n = later ? later->count() : samples.size();
    return static_cast<int>(n) / channels;
}

const std::vector<float>& AudioClip::Samples() const { return later ? later->Get() : samples; }

}  // namespace tg
