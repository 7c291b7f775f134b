/*
 * Plays keyframed clips on a component's children by blending weighted states into one pose per
 * frame. Playback calls only change a state's time, weight and fade settings; Animate later moves
 * fades and times, collects the Once states that have reached their end, samples, and then stops
 * those. Sampling sums curve values into one accumulator per bound child, layer by layer from the
 * highest, and WritePose fills any missing weight from the rest pose before writing transforms.
 * States, slots and name keys are built on first use through EnsureBuilt. The work buffers are
 * shared by all players on a thread, so their contents mean nothing once the pass that filled them
 * is over.
 */
#include "platform/anim/animation_player.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(AnimationPlayer, "AnimationPlayer");

namespace {
// Per-slot sums of one Sample.
struct Acc {
    // Each channel is summed on its own (0 position, 1 rotation, 2 scale), because a clip may
    // animate only some of them and the others must stay free for lower layers.
    Vector3 pos, scale;
    float rot[4] = {0, 0, 0, 0};
    float w[3] = {0, 0, 0};          // weight given per channel
    float remaining[3] = {1, 1, 1};  // weight still free for lower layers
    float layerSum[3] = {0, 0, 0};
};
// Work buffers every player shares (the engine animates on one thread): a frame allocates nothing, and
// the one buffer stays in the cache where a buffer per player (1,000 animals) would not.
thread_local std::vector<Acc> scratchSums;
// Animate fills scratchEnding before it calls Sample and reads it afterwards, so nothing inside
// Sample may touch that buffer.
thread_local std::vector<AnimationState*> scratchOrder, scratchEnding;
thread_local std::vector<int> scratchTouched;
}  // namespace

// The enum name lists follow the declaration order of the enumerators; a new enumerator needs its
// name at the same position here.
void AnimationPlayer::fields(Fields& f) {
    f("clip", clip);
    f("clips", clips);
    f("playAutomatically", playAutomatically);
    f("animatePhysics", animatePhysics);
    f.Enum("cullingType", cullingType, {"BasedOnRenderers", "AlwaysAnimate"});
    f.Enum("wrapMode", wrapMode, {"Default", "Once", "Loop", "PingPong", "ClampForever"});
}

void AnimationPlayer::Awake() {
    AnimationSystem::Of(engine()).Add(this);
    EnsureBuilt();
}

// A state that already plays is left alone, so enabling the object again does not restart the
// default clip over it.
void AnimationPlayer::OnEnable() {
    if (playAutomatically && clip && !isPlaying()) Play();
}

// The frame whose animation phase will first see a change made now: this one, unless its animation phase
// has already run (a call from LateUpdate, the GUI pass or between frames).
int AnimationPlayer::changeFrame() const {
    int frame = gameObject() ? engine().time().frameCount : 0;
    // With frame 10 already animated, a call during frame 10 gets 11, so Animate(11) is the pass
    // that holds the new state at its start time.
    return lastAnimatedFrame_ == frame ? frame + 1 : frame;
}

void AnimationPlayer::EnsureBuilt() {
    if (built_) return;
    // The flag is set before the work because FindState below calls EnsureBuilt itself; set
    // afterwards, the two would recurse without end.
    built_ = true;
    dummy_.cold_ = &dummyCold_;
    // With duplicate names the first clip in the list wins. The default clip is added last, and
    // only if the list did not already supply a state of its name.
    for (auto& c : clips)
        if (c && !FindState(c->name)) AddState(c.ptr, c->name);
    if (clip && !FindState(clip->name)) AddState(clip.ptr, clip->name);
}

AnimationState* AnimationPlayer::AddState(const std::shared_ptr<AnimationClip>& c, const std::string& name) {
    // Growing a deque at its end leaves its elements where they are, so the pointers kept in
    // names_ and by callers survive later additions. Do not switch to a vector or erase states.
    AnimationState& s = states_.emplace_back();
    s.cold_ = &cold_.emplace_back(AnimationState::Cold{name, c});
    // The hot state holds a raw pointer; the shared pointer in its cold part is what keeps the
    // clip alive, so both must be changed together.
    s.clip_ = c.get();
    s.wrapMode = wrapMode;
    names_.push_back({std::hash<std::string_view>{}(name), &s});
    Bind(s);
    return &s;
}

void AnimationPlayer::AddClip(const Asset<AnimationClip>& c, std::string name) {
    if (!c) return;
    EnsureBuilt();
    if (name.empty()) name = c->name;
    // Replacing a clip keeps the state object with its time, weight and fade, so pointers held by
    // callers remain valid and a playing state goes on with the new curves.
    if (AnimationState* s = FindState(name)) {
        s->cold_->clip = c.ptr;
        s->clip_ = c.ptr.get();
        Bind(*s);
    } else {
        AddState(c.ptr, name);
    }
}

// States that animate the same path share one slot, which is what lets their values blend. A path
// that is not found gives -1, which samplers skip; it is not remembered, so a later bind looks for
// it again.
int AnimationPlayer::SlotFor(const std::string& path) {
    for (size_t i = 0; i < slotPaths_.size(); ++i)
        if (slotPaths_[i] == path) return static_cast<int>(i);
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    if (!t) {
        Log("AnimationPlayer on '" + name() + "': no child '" + path + "' to animate");
        return -1;
    }
    Slot s;
    s.live = t;
    // The rest pose is whatever the child has at its first binding. Later binds of the same path
    // return the existing slot above and keep that pose.
    s.restPosition = t->localPosition();
    s.restRotation = t->localRotation();
    s.restScale = t->localScale();
    slots_.push_back(s);
    slotPaths_.push_back(path);
    slotTargets_.emplace_back(t);
    return static_cast<int>(slots_.size()) - 1;
}

void AnimationPlayer::Bind(AnimationState& s) {
    // A state bound again (its clip replaced) takes a new range; the old one is left unused.
    s.slotsCount_ = 0;
    // With no clip or no object the count stays 0, and SampleLayer then takes nothing from this
    // state.
    if (!s.clip_ || !gameObject()) return;
    s.slotsFirst_ = static_cast<uint32_t>(stateSlots_.size());
    // One entry is pushed per child, -1 included, so that entry slotsFirst_ + c always belongs to
    // child c of the clip.
    for (auto& child : s.clip_->children) stateSlots_.push_back(SlotFor(child.path));
    s.slotsCount_ = static_cast<uint32_t>(stateSlots_.size()) - s.slotsFirst_;
}

AnimationState* AnimationPlayer::FindState(std::string_view name) {
    EnsureBuilt();
    const size_t h = std::hash<std::string_view>{}(name);
    for (const NameKey& k : names_)
        if (k.hash == h && k.state->cold_->name == name) return k.state;
    return nullptr;
}

void AnimationPlayer::ReportMissing(std::string_view name) {
    // insert reports true only for a name not seen before, so a call repeated every frame logs
    // once per player and name.
    if (reported_.insert(std::string(name)).second)
        Log("AnimationPlayer on '" + (gameObject() ? this->name() : std::string("?")) + "': no clip named '" +
            std::string(name) + "'");
}

AnimationState& AnimationPlayer::State(std::string_view name) {
    if (AnimationState* s = FindState(name)) return *s;
    ReportMissing(name);
    // Whatever the caller wrote last time is forgotten, so the stand-in never accumulates state.
    dummy_.enabled = false;
    dummy_.speed = 1.0f;
    dummy_.weight = 0.0f;
    dummy_.layer = 0;
    dummy_.time = 0.0f;
    dummy_.wrapMode = WrapMode::Default;
    return dummy_;
}

const std::deque<AnimationState>& AnimationPlayer::states() {
    EnsureBuilt();
    return states_;
}

bool AnimationPlayer::SetDefaultClip(std::string_view name) {
    AnimationState* s = FindState(name);
    if (!s) {
        ReportMissing(name);
        return false;
    }
    clip = Asset<AnimationClip>(std::const_pointer_cast<AnimationClip>(s->cold_->clip), clip.path);
    return true;
}

void AnimationPlayer::SetWrapMode(WrapMode mode) {
    EnsureBuilt();
    wrapMode = mode;
    for (auto& s : states_) s.wrapMode = mode;
}

// AddState and SetWrapMode copy the player's mode into the states, so a clip's own mode counts
// only while the state's copy is Default. The player's field is asked again last, for a mode
// assigned to it directly after the states were made.
WrapMode AnimationPlayer::EffectiveWrap(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip_ && s.clip_->wrapMode != WrapMode::Default) return s.clip_->wrapMode;
    if (wrapMode != WrapMode::Default) return wrapMode;
    return WrapMode::Once;
}

// Maps the running time into the clip without changing it. For length 2 and time 2.5, Loop samples
// 0.5, PingPong 1.5, and the other modes hold 2.
float AnimationPlayer::SampleTime(const AnimationState& s) const {
    float len = s.length();
    if (len <= 0.0f) return 0.0f;
    switch (EffectiveWrap(s)) {
        case WrapMode::Loop: return Mathf::Repeat(s.time, len);
        case WrapMode::PingPong: return Mathf::PingPong(s.time, len);
        default: return Mathf::Clamp(s.time, 0.0f, len);
    }
}

// ---- playback ------------------------------------------------------------------------------------

void AnimationPlayer::StopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0.0f;
    s.fadeRate_ = 0.0f;
    s.stopAtZero_ = false;
}

void AnimationPlayer::StartIfStopped(AnimationState& s) {
    if (s.enabled) return;
    s.enabled = true;
    // A state played backwards starts at its end; from 0, a Once state would count as finished in
    // its first frame.
    s.time = s.speed < 0.0f ? s.length() : 0.0f;
    s.heldFrame_ = changeFrame();
}

bool AnimationPlayer::Play() {
    EnsureBuilt();
    if (!clip) {
        ReportMissing("(default clip)");
        return false;
    }
    return Play(clip->name);
}

bool AnimationPlayer::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = FindState(name);
    if (!s) {
        ReportMissing(name);
        return false;
    }
    return Play(*s, mode);
}

namespace {
// Stopped and rewound already: stopping it again would write its line (with 1,000 animals playing a clip
// each frame, every state of every player) to change nothing.
bool AtRest(const AnimationState& s, float fadeRate, bool stopAtZero) {
    // Negative zero compares equal to 0, so the sign bit is checked as well; a skipped state then
    // holds exactly what StopState would have written.
    return !s.enabled && s.time == 0.0f && !std::signbit(s.time) && fadeRate == 0.0f && !stopAtZero;
}
}  // namespace

bool AnimationPlayer::Play(AnimationState& state, PlayMode mode) {
    if (&state == &dummy_) return false;
    AnimationState* s = &state;
    for (auto& o : states_)
        if (&o != s && (mode == PlayMode::StopAll || o.layer == s->layer) && !AtRest(o, o.fadeRate_, o.stopAtZero_))
            StopState(o);
    StartIfStopped(*s);
    s->weight = 1.0f;
    // Ends any fade in progress, which would otherwise pull the weight away from 1 again in the
    // next Animate.
    s->fadeRate_ = 0.0f;
    s->stopAtZero_ = false;
    return true;
}

namespace {
// Points a state's fade at `target`; a fade already heading there keeps its progress.
void FadeTo(AnimationState& s, float target, float fadeLength, bool stopAtZero, int frame, float& rate,
            float& fadeTarget, bool& stopFlag, int& fadeFrame) {
    // The rate covers a whole unit of weight, not the distance left: a length of 0.25 s gives 4
    // per second, so a weight of 0.5 reaches 1 in 0.125 s.
    float newRate = fadeLength > 0.0f ? 1.0f / fadeLength : 0.0f;
    bool same = rate > 0.0f && fadeTarget == target && rate == newRate;
    if (fadeLength <= 0.0f) {
        s.weight = target;
        rate = 0.0f;
    } else if (!same) {
        if (s.weight == target) {
            rate = 0.0f;
        } else {
            rate = newRate;
            // Animate skips a fade in the frame noted here. Only a new fade notes it; if repeated
            // identical calls did too, a CrossFade made every frame would never move.
            fadeFrame = frame;
        }
    }
    fadeTarget = target;
    stopFlag = stopAtZero && target <= 0.0f;
}
}  // namespace

bool AnimationPlayer::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = FindState(name);
    if (!s) {
        ReportMissing(name);
        return false;
    }
    return CrossFade(*s, fadeLength, mode);
}

bool AnimationPlayer::CrossFade(AnimationState& state, float fadeLength, PlayMode mode) {
    if (&state == &dummy_) return false;
    AnimationState* s = &state;
    int frame = changeFrame();
    for (auto& o : states_) {
        if (&o == s || !o.enabled || (mode == PlayMode::StopSameLayer && o.layer != s->layer)) continue;
        FadeTo(o, 0.0f, fadeLength, true, frame, o.fadeRate_, o.fadeTarget_, o.stopAtZero_, o.fadeFrame_);
        // FadeTo has already set the weight to 0 for an instant fade and left no rate for Animate
        // to finish, so the state is stopped here.
        if (fadeLength <= 0.0f) StopState(o);
    }
    if (!s->enabled) {
        StartIfStopped(*s);
        // A newly started state fades in from 0, whatever weight it had when it stopped; one
        // already playing fades on from its current weight.
        s->weight = 0.0f;
        s->fadeRate_ = 0.0f;
    }
    FadeTo(*s, 1.0f, fadeLength, false, frame, s->fadeRate_, s->fadeTarget_, s->stopAtZero_, s->fadeFrame_);
    return true;
}

bool AnimationPlayer::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* s = FindState(name);
    if (!s) {
        ReportMissing(name);
        return false;
    }
    return Blend(*s, targetWeight, fadeLength);
}

bool AnimationPlayer::Blend(AnimationState& state, float targetWeight, float fadeLength) {
    if (&state == &dummy_) return false;
    AnimationState* s = &state;
    if (!s->enabled) {
        StartIfStopped(*s);
        s->weight = 0.0f;
        s->fadeRate_ = 0.0f;
    }
    // Negative targets become 0. No stop is requested at 0, so a state blended out stays enabled
    // and its time keeps running, ready to be blended in again.
    FadeTo(*s, std::max(targetWeight, 0.0f), fadeLength, false, changeFrame(), s->fadeRate_, s->fadeTarget_,
           s->stopAtZero_, s->fadeFrame_);
    return true;
}

void AnimationPlayer::Stop() {
    EnsureBuilt();
    for (auto& s : states_) StopState(s);
}

void AnimationPlayer::Stop(std::string_view name) {
    if (AnimationState* s = FindState(name)) StopState(*s);
    else ReportMissing(name);
}

bool AnimationPlayer::IsPlaying(std::string_view name) {
    AnimationState* s = FindState(name);
    return s && s->enabled;
}

bool AnimationPlayer::isPlaying() {
    EnsureBuilt();
    for (auto& s : states_)
        if (s.enabled) return true;
    return false;
}

void AnimationPlayer::SyncLayer(int layer) {
    if (std::find(syncedLayers_.begin(), syncedLayers_.end(), layer) == syncedLayers_.end())
        syncedLayers_.push_back(layer);
}

// ---- advancing and sampling ---------------------------------------------------------------------

void AnimationPlayer::Animate(float dt, int frame) {
    // Fades move before times, so a state whose fade-out ends in this frame is stopped and adds
    // nothing to the pose.
    EnsureBuilt();
    lastAnimatedFrame_ = frame;
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        if (s.fadeRate_ > 0.0f && s.fadeFrame_ != frame) {
            // The absolute value lets fades progress even when dt is negative and clip times run
            // backwards.
            s.weight = Mathf::MoveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * std::fabs(dt));
            if (s.weight == s.fadeTarget_) {
                s.fadeRate_ = 0.0f;
                if (s.stopAtZero_) {
                    StopState(s);
                    continue;
                }
            }
        }
        // wasEnabled_ catches a state enabled directly since the last pass; heldFrame_ catches one
        // stopped and played again between two passes, which still looks enabled from before.
        bool held = !s.wasEnabled_ || s.heldFrame_ == frame;
        bool synced = std::find(syncedLayers_.begin(), syncedLayers_.end(), s.layer) != syncedLayers_.end();
        if (!held && !synced) s.time += dt * s.speed;
    }

    // Synced layers move one normalised time at the weighted mean rate of their playing states.
    for (int layer : syncedLayers_) {
        float wSum = 0.0f, rate = 0.0f, rateAll = 0.0f;
        int n = 0;
        bool anyRunning = false;
        for (AnimationState& s : states_) {
            // Clips without length have no normalised rate, and leaving them out avoids a division
            // by zero.
            if (!s.enabled || s.layer != layer || s.length() <= 0.0f) continue;
            float r = s.speed / s.length();
            wSum += s.weight;
            rate += s.weight * r;
            rateAll += r;
            ++n;
            if (s.wasEnabled_ && s.heldFrame_ != frame) anyRunning = true;
        }
        if (n == 0) continue;
        auto it = std::find_if(layerTimes_.begin(), layerTimes_.end(), [&](auto& p) { return p.first == layer; });
        if (it == layerTimes_.end()) {
            layerTimes_.push_back({layer, 0.0f});
            // push_back may move the array, so the iterator is taken anew.
            it = layerTimes_.end() - 1;
        }
        // With a 1 s clip at weight 0.75 and a 0.5 s clip at 0.25, both at speed 1, the rate is
        // 0.75 x 1 + 0.25 x 2 = 1.25 cycles per second. If all weights are 0 the plain mean, 1.5,
        // is used. The time stands still while every counted state is newly started.
        if (anyRunning) it->second += dt * (wSum > 0.0f ? rate / wSum : rateAll / static_cast<float>(n));
        for (AnimationState& s : states_)
            if (s.enabled && s.layer == layer) s.SetNormalizedTime(it->second);
    }

    scratchEnding.clear();
    for (AnimationState& s : states_) {
        if (!s.enabled || EffectiveWrap(s) != WrapMode::Once) continue;
        float len = s.length();
        // The time is pinned before sampling, so the last pose is exactly the end key: a 1 s clip
        // at 1.013 is sampled at 1. Backward play ends at 0.
        if (s.speed >= 0.0f && s.time >= len) {
            s.time = len;
            scratchEnding.push_back(&s);
        } else if (s.speed < 0.0f && s.time <= 0.0f) {
            s.time = 0.0f;
            scratchEnding.push_back(&s);
        }
    }

    Sample();

    // A Once state is sampled at its end in the frame it gets there, then stops; its time stays at the end
    // so normalised time reads 1 until it is played again.
    for (AnimationState* s : scratchEnding) {
        float t = s->time;
        StopState(*s);
        s->time = t;
    }
    // Recorded after the ended states were stopped, so one of them enabled again before the next
    // pass counts as new and is held for its first sample.
    for (AnimationState& s : states_) s.wasEnabled_ = s.enabled;
}

void AnimationPlayer::PrefetchState() const {
    PrefetchBlock(names_.data(), names_.size() * sizeof(NameKey));
    PrefetchBlock(stateSlots_.data(), stateSlots_.size() * sizeof(int));
    PrefetchBlock(slots_.data(), slots_.size() * sizeof(Slot));
    for (const AnimationState& s : states_) PrefetchBlock(&s, sizeof(s));  // addresses only: nothing read
}

// This relies on the member order in the class: the range runs from the object's start through
// wrapMode, so a per-frame member declared after wrapMode would fall outside it.
void AnimationPlayer::PrefetchSelf() const {
    const char* first = reinterpret_cast<const char*>(this);
    PrefetchBlock(first, static_cast<size_t>(reinterpret_cast<const char*>(&wrapMode + 1) - first));
}

void AnimationPlayer::Sample() {
    EnsureBuilt();
    const size_t n = slots_.size();
    if (n == 0) return;
    // assign clears the sums of the previous player or call but keeps the buffer's capacity.
    scratchSums.assign(n, Acc{});
    scratchOrder.clear();
    for (AnimationState& s : states_)
        if (s.enabled && s.weight > 0.0f && s.clip_) scratchOrder.push_back(&s);
    // Higher layers first, states of one layer in the order added. An insertion sort: a handful of states,
    // and std::stable_sort asks for a buffer from the heap on every call.
    for (size_t i = 1; i < scratchOrder.size(); ++i)
        for (size_t j = i; j > 0 && scratchOrder[j - 1]->layer < scratchOrder[j]->layer; --j)
            std::swap(scratchOrder[j - 1], scratchOrder[j]);
    // After sorting, equal layers are adjacent: layers 0, 1, 0 become 1, 0, 0 and give the groups
    // [0, 1) and [1, 3).
    for (size_t g = 0; g < scratchOrder.size();) {
        size_t end = g;
        while (end < scratchOrder.size() && scratchOrder[end]->layer == scratchOrder[g]->layer) ++end;
        SampleLayer(g, end);
        g = end;
    }
    WritePose();
}

namespace {
const Curve& CurveOf(const ChildCurves& c, int ch) { return ch == 0 ? c.position : ch == 1 ? c.rotation : c.scale; }
}  // namespace

// The states scratchOrder[first, end) share one layer: they split the weight the higher layers left.
void AnimationPlayer::SampleLayer(size_t first, size_t end) {
    // Two passes are needed because a state's share depends on the total weight of its layer. The
    // first adds up weights per slot and channel, counting only states that have a curve there.
    scratchTouched.clear();
    for (size_t i = first; i < end; ++i) {
        const AnimationState& s = *scratchOrder[i];
        for (size_t c = 0; c < s.clip_->children.size() && c < s.slotsCount_; ++c) {
            int slot = stateSlots_[s.slotsFirst_ + c];
            if (slot < 0) continue;
            for (int ch = 0; ch < 3; ++ch)
                if (!CurveOf(s.clip_->children[c], ch).empty()) scratchSums[slot].layerSum[ch] += s.weight;
            scratchTouched.push_back(slot);
        }
    }
    for (size_t i = first; i < end; ++i) {
        const AnimationState& s = *scratchOrder[i];
        float t = SampleTime(s);
        for (size_t c = 0; c < s.clip_->children.size() && c < s.slotsCount_; ++c) {
            int slot = stateSlots_[s.slotsFirst_ + c];
            if (slot < 0) continue;
            Acc& a = scratchSums[slot];
            const ChildCurves& cc = s.clip_->children[c];
            for (int ch = 0; ch < 3; ++ch) {
                const Curve& curve = CurveOf(cc, ch);
                if (curve.empty() || a.layerSum[ch] <= 0.0f) continue;
                // Weights are scaled down only when their sum exceeds 1: two states at 1 get half
                // each, while two at 0.3 keep 0.3 and leave 0.4 of the free weight to lower
                // layers.
                float share = a.remaining[ch] * (a.layerSum[ch] > 1.0f ? 1.0f / a.layerSum[ch] : 1.0f);
                float w = s.weight * share;
                if (w <= 0.0f) continue;
                Vector3 v = curve.Evaluate(t);
                if (ch == 0) a.pos += v * w;
                else if (ch == 2) a.scale += v * w;
                else {
                    Quaternion q = Quaternion::Euler(v);
                    const Quaternion& rest = slots_[slot].restRotation;
                    // q and -q are the same rotation but would cancel in a sum, so each is turned
                    // to the side of the rest rotation. With rest (0, 0, 0, 1), a q of (0, 0, 0,
                    // -1) is added as (0, 0, 0, 1).
                    float sign = Quaternion::Dot(q, rest) < 0.0f ? -1.0f : 1.0f;
                    a.rot[0] += q.x * w * sign;
                    a.rot[1] += q.y * w * sign;
                    a.rot[2] += q.z * w * sign;
                    a.rot[3] += q.w * w * sign;
                }
                a.w[ch] += w;
            }
        }
    }
    // A slot driven by several states is listed once for each, and is settled only once below.
    std::sort(scratchTouched.begin(), scratchTouched.end());
    scratchTouched.erase(std::unique(scratchTouched.begin(), scratchTouched.end()), scratchTouched.end());
    for (int slot : scratchTouched) {
        Acc& a = scratchSums[slot];
        for (int ch = 0; ch < 3; ++ch) {
            // A layer with a total of 0.25 leaves 0.75 for those below; a total of 1 or more
            // leaves nothing.
            a.remaining[ch] *= 1.0f - std::min(a.layerSum[ch], 1.0f);
            // The next layer adds into the same field, so it has to start from 0.
            a.layerSum[ch] = 0.0f;
        }
    }
}

// Objects go only through the engine's removal, which moves the hierarchy epoch: while it stands, every
// pointer resolved since is good, and the handle table (a look-up per joint, out in memory) is left alone.
Transform* AnimationPlayer::Target(Slot& slot) {
    const uint64_t epoch = Transform::HierarchyEpoch();
    if (resolvedEpoch_ != epoch) {
        // One change of epoch refreshes all slots together, since a single epoch value vouches for
        // the whole array. The result can be null, which callers must check.
        for (size_t i = 0; i < slots_.size(); ++i) slots_[i].live = slotTargets_[i].get();
        resolvedEpoch_ = epoch;
    }
    return slot.live;
}

void AnimationPlayer::WritePose() {
    const size_t n = slots_.size();
    constexpr size_t kAhead = 4;  // joints asked for ahead of their write
    for (size_t i = 0; i < n && i < kAhead; ++i)
        if (const Transform* t = Target(slots_[i])) t->PrefetchPose();
    // Weight left over (a pose fading in from nothing) goes to the pose the child had when first bound.
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n) Prefetch(slots_.data() + i + 2 * kAhead);
        // live is read directly here because the loop above has already called Target, which
        // brought every slot up to date.
        if (i + kAhead < n)
            if (const Transform* t = slots_[i + kAhead].live) t->PrefetchPose();
        const Acc& a = scratchSums[i];
        Slot& slot = slots_[i];
        Transform* t = Target(slot);
        if (!t) continue;
        // A channel with no weight is not written, so values set by other code stay. At weight
        // 0.25 the result is 0.25 of the curve value plus 0.75 of the rest position.
        if (a.w[0] > 0.0f) t->SetLocalPosition(a.pos + slot.restPosition * std::max(0.0f, 1.0f - a.w[0]));
        if (a.w[2] > 0.0f) t->SetLocalScale(a.scale + slot.restScale * std::max(0.0f, 1.0f - a.w[2]));
        if (a.w[1] > 0.0f) {
            float rest = std::max(0.0f, 1.0f - a.w[1]);
            const Quaternion& r = slot.restRotation;
            Quaternion q(a.rot[0] + r.x * rest, a.rot[1] + r.y * rest, a.rot[2] + r.z * rest,
                         a.rot[3] + r.w * rest);
            // A weighted sum of unit quaternions is generally shorter than 1, so it is normalised
            // before it is used as a rotation.
            t->SetLocalRotation(q.normalized());
        }
    }
}

}  // namespace tg
