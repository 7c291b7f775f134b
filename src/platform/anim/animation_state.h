#pragma once
// One clip's playback state on an AnimationPlayer, reached by the clip's name. The player owns its states;
// they live as long as the player. Write the fields from any phase before animation (Update, delayed
// calls); the animation phase of the frame reads them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace tg {

class AnimationPlayer;

class AnimationState {
    // Two flags of the player's first, beside `enabled`, so a state fills one 64-byte line.
    bool stopAtZero_ = false;         // the fade ends in a stop
    bool wasEnabled_ = false;         // as the last animation phase left it

public:
    // Playing. A state that is switched on by hand keeps its weight (0 for a new state), so give it one.
    bool enabled = false;
    float speed = 1.0f;    // clip seconds per second of game time; negative plays backwards
    float weight = 0.0f;   // share of the blend within its layer (0..1, normalised when a layer sums above 1)
    int layer = 0;         // higher layers take their weight first; the rest goes to lower layers
    float time = 0.0f;     // clip seconds since the start; keeps growing past the end for Loop, PingPong and
                           // ClampForever, so normalised time counts whole passes
    WrapMode wrapMode = WrapMode::Default;

    const std::string& name() const { return cold_ ? cold_->name : empty_; }
    // Seconds; 0 for the stand-in state a player hands out for a name it does not hold.
    float length() const { return clip_ ? clip_->length : 0.0f; }
    // time / length: 0 at the start, 1 at the end of the first pass.
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }
    const AnimationClip* clip() const { return clip_; }

private:
    friend class AnimationPlayer;
    // What only look-ups and set-up read, kept by the player apart from the states: a frame's passes over a
    // player's states (every fade, the advance, the blend) then read 64 bytes a state instead of 104.
    struct Cold {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // owns clip_
    };
    Cold* cold_ = nullptr;
    const AnimationClip* clip_ = nullptr;
    // Per clip child, an index into the player's bound transforms (-1: none), kept in the player's one list
    // at [slotsFirst_, slotsFirst_ + slotsCount_).
    uint32_t slotsFirst_ = 0;
    uint32_t slotsCount_ = 0;
    float fadeTarget_ = 0.0f;         // weight a fade is heading for
    float fadeRate_ = 0.0f;           // weight per second; 0: no fade running
    int heldFrame_ = -1;              // frame in which it was (re)started: no time advance in that frame
    int fadeFrame_ = -1;              // frame in which its fade began: no fade step in that frame
    inline static const std::string empty_;
};
static_assert(sizeof(AnimationState) <= 64, "a state's passes read one cache line of it");

}  // namespace tg
