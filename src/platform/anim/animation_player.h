#pragma once
// AnimationPlayer: plays keyframed clips on the named children of its object. It holds one state per clip,
// named after the clip; Play, CrossFade and Blend start states, the engine's animation phase advances and
// samples them (see AnimationSystem for when). Calls are allowed in any phase; a call made before the
// animation phase of a frame shows in that frame's pose.
//
// Timing, exactly: in frame N the animation phase (after Update and delayed calls, before LateUpdate)
// first advances every state that was already playing by Time().deltaTime x speed, then samples. A state
// started in frame N is sampled at its start time in frame N and first advances in frame N + 1. So Update
// of frame N reads the time sampled in frame N - 1: after a Play in frame N, Update of frame N + 1 + k reads
// time = k x deltaTime x speed. Fades follow the same rule (a fade called in frame N first moves weights in
// frame N + 1) and move weights linearly by deltaTime / fadeLength per frame. A call made after the
// animation phase (LateUpdate, GUI pass, between frames) counts as made in the next frame.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"

namespace tg {

enum class PlayMode : int { StopSameLayer, StopAll };
// We never cull (there are no renderer bounds in headless runs), so both keep animating; the field says
// what a scene intends.
enum class AnimationCullingType : int { BasedOnRenderers, AlwaysAnimate };

class AnimationPlayer final : public Behaviour {
    // What every frame reads (Animate, the fades, the blend) first, right after the component's own data:
    // with 1,000 animals each player is out in memory, and its first lines are all a frame asks for
    // (PrefetchSelf); the scene fields and what only set-up reads come after.

    // One bound child, what a frame's sampling reads of it (48 bytes; its handle and path are kept apart,
    // in slotTargets_ and slotPaths_).
    struct Slot {
        Transform* live = nullptr;  // its handle as last resolved, good while no object has been removed since
        Vector3 restPosition, restScale{1, 1, 1};
        Quaternion restRotation;
    };
    // A state's name hashed, beside the state: a look-up compares hashes in one small array and reads only
    // the state it finds (with 1,000 animals, walking every state's own name went out to memory each time).
    struct NameKey {
        size_t hash;
        AnimationState* state;
    };
    std::deque<AnimationState> states_;  // chunks of neighbours: one frame's passes read few cache lines
    std::vector<NameKey> names_;
    std::vector<Slot> slots_;
    std::vector<int> stateSlots_;         // every state's slots, one range each (AnimationState::slotsFirst_)
    std::vector<int> syncedLayers_;
    uint64_t resolvedEpoch_ = 0;          // Transform::HierarchyEpoch when the slots' `live` were resolved
    int lastAnimatedFrame_ = -1;
    bool built_ = false;

public:
    // --- fields (scene) ---------------------------------------------------------------------------
    WrapMode wrapMode = WrapMode::Default;     // for states whose own and clip's wrap mode are Default
    Asset<AnimationClip> clip;                 // the default clip, played by Play() and playAutomatically
    std::vector<Asset<AnimationClip>> clips;   // every clip it holds; state names are the clips' names
    bool playAutomatically = true;             // play the default clip when enabled and nothing plays
    bool animatePhysics = false;               // kept for scenes; sampling is always in the animation phase
    AnimationCullingType cullingType = AnimationCullingType::BasedOnRenderers;

    void fields(Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    // --- states -----------------------------------------------------------------------------------
    // The state of that name. For a name it does not hold it logs once and returns a stand-in state that
    // plays nothing, so a scene that lacks a clip never crashes the game.
    AnimationState& State(std::string_view name);
    AnimationState& operator[](std::string_view name) { return State(name); }
    // nullptr (silently) when it holds no clip of that name.
    AnimationState* FindState(std::string_view name);
    bool HasState(std::string_view name) { return FindState(name) != nullptr; }
    // In the order they were added. A state stays where it is for the player's life (AddClip never moves one).
    const std::deque<AnimationState>& states();
    // Adds a clip under `name` (its own name when empty); replaces the clip of an existing state of that name.
    void AddClip(const Asset<AnimationClip>& c, std::string name = {});

    // Makes the named state's clip the default clip (the one Play() plays). False if it holds none.
    bool SetDefaultClip(std::string_view name);
    const std::string& defaultClipName() const { return clip ? clip->name : empty_; }
    // Sets the wrap mode of the player and of every state it holds.
    void SetWrapMode(WrapMode mode);

    // --- playback ---------------------------------------------------------------------------------
    // Plays the default clip, or the named one, at full weight, stopping the others of its layer (or all).
    // A state that is already playing goes on from its current time; a stopped one starts at time 0.
    // False if there is no such clip (logged once).
    bool Play();
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the named state in over `fadeLength` seconds and the others of its layer (or all) out; states
    // that fade out to weight 0 stop. Calling it again every frame with the same arguments changes nothing.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Fades only the named state towards `targetWeight`, starting it if stopped; the others are untouched.
    bool Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // The same, given one of this player's own states (from FindState or State) instead of its name: for
    // callers that keep their states, so a frame does not look each one up by name again. False for the
    // stand-in state.
    bool Play(AnimationState& state, PlayMode mode = PlayMode::StopSameLayer);
    bool CrossFade(AnimationState& state, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    bool Blend(AnimationState& state, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Stops and rewinds every state, or the named one.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name);
    bool isPlaying();
    // The states of this layer keep a common normalised time (walk and run cycles in step).
    void SyncLayer(int layer);
    // Writes the pose of the current times and weights now, without advancing.
    void Sample();

    // --- engine side (AnimationSystem) ----------------------------------------------------------
    // Advances times and fades by `dt` game seconds for frame `frame`, samples, then ends Once states that
    // reached their end.
    void Animate(float dt, int frame);
    // Asks for what Animate reads first (its states and joint list) ahead of the visit.
    void PrefetchState() const;
    // Asks for the player's own first lines: the component's data, what a frame reads and `wrapMode`.
    void PrefetchSelf() const;

private:
    Transform* Target(Slot& slot);
    void EnsureBuilt();
    AnimationState* AddState(const std::shared_ptr<AnimationClip>& c, const std::string& name);
    void Bind(AnimationState& s);
    int SlotFor(const std::string& path);
    void ReportMissing(std::string_view name);
    void StopState(AnimationState& s);
    void StartIfStopped(AnimationState& s);
    WrapMode EffectiveWrap(const AnimationState& s) const;
    float SampleTime(const AnimationState& s) const;
    int changeFrame() const;
    void SampleLayer(size_t first, size_t end);
    void WritePose();

    // What only set-up, look-ups by name and reports read.
    std::deque<AnimationState::Cold> cold_;  // each state's name and clip, in the same order; never moves
    std::vector<std::string> slotPaths_;      // beside slots_
    std::vector<Ref<Transform>> slotTargets_;  // beside slots_: read again only after a removal
    std::vector<std::pair<int, float>> layerTimes_;  // synced layer -> normalised time
    std::unordered_set<std::string> reported_;
    AnimationState dummy_;
    AnimationState::Cold dummyCold_{"(missing)", nullptr};
    inline static const std::string empty_;
};

}  // namespace tg
