#include "platform/core/engine.h"

#include <algorithm>
#include <exception>

#include "platform/core/counted.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/startup_marks.h"
#include "platform/input/input.h"
#include "platform/store/store.h"

namespace tg {
namespace {
// Game-time deadlines are float sums; a deadline this close counts as reached.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Engine::Engine(EngineOptions options)
    : info_(std::move(options.info)),
      random_(options.seed),
      store_(options.store ? std::move(options.store) : OpenMemoryStore()),
      input_(std::make_unique<InputState>()),
      inputBackend_(std::move(options.input)) {}

Engine::~Engine() {
    // Remove everything as a scene unload would, so OnDisable/OnDestroy run while the systems still exist.
    for (auto& s : systems_) s->SceneUnloading(*this);
    // Callbacks of the removed may make new objects: go again until none is left.
    while (!objects_.empty()) RemoveNow(RootObjects());
    if (store_) store_->Flush();
    systems_.clear();
}

void Engine::AddSystemBase(std::unique_ptr<EngineSystem> s) {
    EngineSystem* raw = s.get();
    systemIndex_[typeid(*raw)] = raw;
    systems_.push_back(std::move(s));
}

void Engine::SetInputBackend(std::unique_ptr<InputBackend> backend) { inputBackend_ = std::move(backend); }

// --- objects ----------------------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(obj));
    TagAdded(raw);
    if (parent) {
        raw->transform()->parent_ = parent;
        parent->children_.push_back(raw->transform());
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    }
    return raw;
}

void Engine::RegisterComponent(GameObject* obj, Component* c, uint32_t entryMask) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    b->entryMask_ = entryMask;
    if (entryMask & kEntryUpdate) updaters_.push_back(b);
    if (entryMask & kEntryFixedUpdate) fixedUpdaters_.push_back(b);
    if (entryMask & kEntryLateUpdate) lateUpdaters_.push_back(b);
    if (entryMask & kEntryGUI) guiCallers_.push_back(b);
    if (!obj->activeInHierarchy()) return;
    if (constructionDepth_ > 0) {
        deferredAwake_.push_back(obj);
        return;
    }
    b->awoken_ = true;
    Guard(b, "Awake", [&] { b->Awake(); });
    RefreshLive(b);
}

void Engine::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    constructionDepth_ = 0;
    // New entries may be added while we go (objects made in Awake are created at once, not deferred).
    std::vector<Ref<GameObject>> pending;
    pending.swap(deferredAwake_);
    for (auto& r : pending)
        if (GameObject* o = r.get(); o && o->activeInHierarchy()) AwakeObject(o);
}

void Engine::AwakeObject(GameObject* obj) {
    auto& comps = obj->components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (!b || b->destroyed_) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            Guard(b, "Awake", [&] { b->Awake(); });
            if (!obj->activeInHierarchy()) return;  // Awake switched its own object off
        }
        RefreshLive(b);
    }
}

void Engine::RefreshLive(Behaviour* b) {
    GameObject* obj = b->gameObject();
    bool live = b->awoken_ && !b->destroyed_ && b->enabled && obj->activeInHierarchy();
    if (live == b->live_) return;
    b->live_ = live;
    if (live) {
        Guard(b, "OnEnable", [&] { b->OnEnable(); });
        if (!b->started_ && !b->queuedForStart_) {
            b->queuedForStart_ = true;
            startQueue_.push_back(b);
        }
    } else {
        Guard(b, "OnDisable", [&] { b->OnDisable(); });
    }
}

void Engine::RefreshActive(GameObject* obj) {
    Transform* parent = obj->transform()->parent();
    bool active = obj->activeSelf() && (!parent || parent->gameObject()->activeInHierarchy());
    if (active != obj->activeInHierarchy_) {
        obj->activeInHierarchy_ = active;
        if (active) {
            if (constructionDepth_ > 0) deferredAwake_.push_back(obj);
            else AwakeObject(obj);
        } else {
            for (size_t i = 0; i < obj->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(obj->components_[i].get())) RefreshLive(b);
        }
    }
    // Children follow (by index: a callback may reparent).
    auto& kids = obj->transform()->children_;
    for (size_t i = 0; i < kids.size(); ++i) RefreshActive(kids[i]->gameObject());
}

void Engine::Destroy(Object* target, float delay) {
    if (!target) return;
    if (dynamic_cast<Transform*>(target)) {
        Log("Destroy: a Transform cannot be removed on its own; destroy its object instead");
        return;
    }
    double due = RequestClock() + std::max(0.0f, delay);
    removals_.push_back({target->handleIndex(), target->handleGeneration(), due});
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform()->parent()) obj->transform()->SetParent(nullptr, true);
    obj->keep_ = true;
}

void Engine::RetireBehaviour(Behaviour* b) {
    if (b->destroyed_) return;
    if (b->live_) {
        b->live_ = false;
        Guard(b, "OnDisable", [&] { b->OnDisable(); });
    }
    b->destroyed_ = true;
    if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
    listsDirty_ = true;
}

void Engine::RemoveNow(GameObject* obj) { RemoveNow(std::vector<GameObject*>{obj}); }

void Engine::RemoveNow(const std::vector<GameObject*>& roots) {
    // Gather every subtree first, then retire every behaviour, then free: callbacks see whole hierarchies,
    // and the call lists are compacted once however many objects go (a scene load removes them all).
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        if (root->removing_) continue;  // inside a subtree already gathered
        size_t first = doomed.size();
        root->removing_ = true;
        doomed.push_back(root);
        for (size_t i = first; i < doomed.size(); ++i)
            for (Transform* c : doomed[i]->transform()->children_)
                if (GameObject* g = c->gameObject(); !g->removing_) {
                    g->removing_ = true;
                    doomed.push_back(g);
                }
        if (Transform* p = root->transform()->parent()) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), root->transform()), sib.end());
            root->transform()->parent_ = nullptr;
        }
    }
    for (GameObject* o : doomed)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) RetireBehaviour(b);
    CompactLists();
    TagsRemoved(doomed);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* o = *it;
        size_t slot = o->slot_;
        std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
        if (slot != objects_.size() - 1) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
        owned->transform()->children_.clear();
    }
    if (!doomed.empty()) {
        Transform::epoch_++;
        Transform::hierarchyEpoch_++;
    }
}

void Engine::RemoveComponentNow(Component* c) {
    GameObject* obj = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) RetireBehaviour(b);
    CompactLists();
    auto& comps = obj->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void Engine::CompactLists() {
    if (!listsDirty_) return;
    // Each call list loses the removed and those that stopped that call (Behaviour::StopCalls).
    for (uint32_t entry : {kEntryUpdate, kEntryFixedUpdate, kEntryLateUpdate, kEntryGUI})
        std::erase_if(CallList(entry), [entry](Behaviour* b) { return b->destroyed_ || (b->stoppedMask_ & entry); });
    std::erase_if(startQueue_, [](Behaviour* b) { return b->destroyed_; });
    listsDirty_ = false;
}

std::vector<Behaviour*>& Engine::CallList(uint32_t entry) {
    switch (entry) {
        case kEntryUpdate: return updaters_;
        case kEntryFixedUpdate: return fixedUpdaters_;
        case kEntryLateUpdate: return lateUpdaters_;
        default: return guiCallers_;
    }
}

void Engine::ResumeCalls(Behaviour* b, uint32_t entries) {
    for (uint32_t entry : {kEntryUpdate, kEntryFixedUpdate, kEntryLateUpdate, kEntryGUI}) {
        if (!(entries & entry)) continue;
        // Stopped and resumed before the lists were compacted: it is still in the list.
        auto& list = CallList(entry);
        if (std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
    }
}

GameObject* Engine::Find(std::string_view path) const {
    std::string_view first = path;
    std::string_view rest;
    bool rooted = false;
    if (!first.empty() && first.front() == '/') {
        first.remove_prefix(1);
        rooted = true;
    }
    size_t slash = first.find('/');
    if (slash != std::string_view::npos) {
        rest = first.substr(slash + 1);
        first = first.substr(0, slash);
        rooted = true;
    }
    for (auto& o : objects_) {
        if (o->removing_ || !o->activeInHierarchy() || o->name() != first) continue;
        if (rooted && o->transform()->parent()) continue;
        if (rest.empty()) return o.get();
        Transform* t = o->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy() && !o->removing_) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return out;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy() && !o->removing_) out.push_back(o);
    return out;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->removing_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->removing_ && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

void Engine::TagAdded(GameObject* obj) {
    if (obj->tag_ == "Untagged") return;  // never looked up; keeps the index small
    tagIndex_[obj->tag_].push_back(obj);
}

void Engine::TagRemoved(GameObject* obj) {
    auto it = tagIndex_.find(obj->tag_);
    if (it == tagIndex_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), obj), v.end());
}

// One pass over each list however many of its objects go: one removal at a time walked a list of 1,000
// tagged animals once per animal, at every scene change and at the end.
void Engine::TagsRemoved(const std::vector<GameObject*>& doomed) {
    std::vector<std::vector<GameObject*>*> lists;
    for (GameObject* o : doomed) {
        if (o->tag_ == "Untagged") continue;
        auto it = tagIndex_.find(o->tag_);
        if (it != tagIndex_.end() && std::find(lists.begin(), lists.end(), &it->second) == lists.end())
            lists.push_back(&it->second);
    }
    for (auto* list : lists) std::erase_if(*list, [](GameObject* g) { return g->removing_; });
}

// --- delayed calls -----------------------------------------------------------------------------------

double Engine::RequestClock() const {
    // A request made inside a physics step counts from that step's clock, not the frame's.
    return time_.inFixedStep ? fixedTimeD_ : timeD_;
}

const Methods& Engine::MethodsOf(Behaviour* b) {
    auto key = std::type_index(typeid(*b));
    auto it = methodTables_.find(key);
    if (it != methodTables_.end()) return it->second;
    Methods m;
    b->methods(m);
    return methodTables_.emplace(key, std::move(m)).first->second;
}

bool Engine::CallMethod(Behaviour* target, std::string_view method, const float* arg) {
    if (!target || target->destroyed_) return false;
    const Methods::Fn* fn = MethodsOf(target).Find(method);
    if (!fn) return false;
    Guard(target, "a call by name", [&] { (*fn)(*target, arg); });
    return true;
}

void Engine::Invoke(Behaviour* target, std::string_view method, float seconds, float repeat) {
    if (!target) return;
    if (!MethodsOf(target).Find(method)) {
        Log("Invoke: " + target->typeName() + " has no method '" + std::string(method) + "' to call by name");
        return;
    }
    calls_.push_back({target->handleIndex(), target->handleGeneration(), std::string(method),
                      RequestClock() + std::max(0.0f, seconds), repeat, callSeq_++});
}

void Engine::CancelInvoke(const Behaviour* target, std::string_view method) {
    if (!target) return;
    std::erase_if(calls_, [&](const PendingCall& c) {
        return c.index == target->handleIndex() && c.generation == target->handleGeneration() && c.method == method;
    });
}

void Engine::CancelInvoke(const Behaviour* target) {
    if (!target) return;
    std::erase_if(calls_, [&](const PendingCall& c) {
        return c.index == target->handleIndex() && c.generation == target->handleGeneration();
    });
}

bool Engine::IsInvoking(const Behaviour* target, std::string_view method) const {
    if (!target) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const PendingCall& c) {
        return c.index == target->handleIndex() && c.generation == target->handleGeneration() && c.method == method;
    });
}

bool Engine::IsInvoking(const Behaviour* target) const {
    if (!target) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const PendingCall& c) {
        return c.index == target->handleIndex() && c.generation == target->handleGeneration();
    });
}

std::vector<Engine::DelayedCallInfo> Engine::PendingCalls() const {
    std::vector<const PendingCall*> sorted;
    for (auto& c : calls_) sorted.push_back(&c);
    std::sort(sorted.begin(), sorted.end(),
              [](auto* a, auto* b) { return a->due != b->due ? a->due < b->due : a->seq < b->seq; });
    std::vector<DelayedCallInfo> out;
    for (const PendingCall* c : sorted)
        out.push_back({static_cast<Behaviour*>(HandleTable::Resolve(c->index, c->generation)), c->method,
                       std::max(0.0, c->due - timeD_), c->repeat});
    return out;
}

void Engine::RunDelayedCalls() {
    // Calls of removed components are dropped here.
    std::erase_if(calls_, [](const PendingCall& c) { return HandleTable::Resolve(c.index, c.generation) == nullptr; });
    // Only calls due now and made before this phase; calls made by these calls wait for a later frame.
    const uint64_t seqLimit = callSeq_;
    std::vector<PendingCall> due;
    for (auto& c : calls_)
        if (c.due <= timeD_ + kTimeEpsilon && c.seq < seqLimit) due.push_back(c);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& d : due) {
        // It may have been cancelled by an earlier call of this phase.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](auto& c) { return c.seq == d.seq; });
        if (it == calls_.end()) continue;
        if (d.repeat > 0.0) {
            it->due += d.repeat;
        } else {
            calls_.erase(it);
        }
        auto* target = static_cast<Behaviour*>(HandleTable::Resolve(d.index, d.generation));
        if (!target || target->destroyed_) continue;
        CallMethod(target, d.method);
    }
}

// --- scenes ------------------------------------------------------------------------------------------

void Engine::SetSceneLoader(SceneLoader loader, int sceneCount) {
    sceneLoader_ = std::move(loader);
    sceneCount_ = sceneCount;
}

void Engine::LoadScene(int index) {
    if (index < 0 || index >= sceneCount_) {
        Log("LoadScene: no scene " + std::to_string(index) + " in the list (" + Counted(sceneCount_, "scene") + ")");
        return;
    }
    pendingScene_ = index;
}

void Engine::LoadSceneNow(int index) {
    pendingScene_ = index;
    FinishSceneLoad();
}

void Engine::FinishSceneLoad() {
    int index = pendingScene_;
    pendingScene_ = -1;
    for (auto& s : systems_) s->SceneUnloading(*this);
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->keep_) doomed.push_back(o.get());
    RemoveNow(doomed);
    // Kept objects keep their pending removals (and their delayed calls, which are dropped only with
    // their component).
    std::erase_if(removals_, [](const PendingRemoval& r) { return !HandleTable::Resolve(r.index, r.generation); });
    sceneIndex_ = index;
    // A scene never inherits a pause or a slow motion from the one it replaces (a load asked for from a
    // frozen end screen would otherwise start frozen, and its delayed calls would never run).
    time_.timeScale = 1.0f;
    time_.fixedDeltaTime = TimeState{}.fixedDeltaTime;
    if (sceneLoader_) {
        BeginConstruction();
        try {
            sceneLoader_(*this, index);
        } catch (const std::exception& e) {
            Log(std::string("LoadScene: ") + e.what());
        }
        EndConstruction();
    }
    StartupMark("scene objects built");
    for (auto& s : systems_) s->SceneLoaded(*this);
    StartupMark("systems' scene set-up");
}

// --- the frame ---------------------------------------------------------------------------------------

template <class F>
void Engine::Guard(Behaviour* b, const char* phase, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // One line per component and phase: a broken reference in Update must not flood the log.
        uint64_t key = (static_cast<uint64_t>(b->handleIndex()) << 8) ^ reinterpret_cast<uintptr_t>(phase);
        if (!reported_[key])
            Log(b->typeName() + " on '" + b->name() + "' failed in " + phase + ": " + e.what());
        reported_[key] = true;
    }
}

void Engine::RunStarts() {
    // By index: a Start may create components that start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        b->queuedForStart_ = false;
        if (b->destroyed_ || !b->live_ || b->started_) continue;
        b->started_ = true;
        Guard(b, "Start", [&] { b->Start(); });
    }
    startQueue_.clear();
}

namespace {
// The bytes of a component a call reads first: the flags and, past them, a behaviour's own first fields.
constexpr size_t kBehaviourHead = 192;
}  // namespace

void Engine::RunPhase(std::vector<Behaviour*>& list, void (Behaviour::*fn)(), const char* phase) {
    // Components added during the phase wait for the next frame; removals only happen at frame end.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // The flags below and the call's first reads of the component, asked for a few components ahead.
        if (i + kPrefetchAhead < n) PrefetchBlock(list[i + kPrefetchAhead], kBehaviourHead);
        Behaviour* b = list[i];
        if (!b->live_ || !b->started_) continue;
        Guard(b, phase, [&] { (b->*fn)(); });
    }
}

void Engine::RunGuiPhase() {
    const size_t n = guiCallers_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = guiCallers_[i];
        if (!b->live_ || !b->started_) continue;
        for (auto& s : systems_) s->BeforeComponentGui(*this, *b);
        Guard(b, "OnGUI", [&] { b->OnGUI(); });
    }
}

void Engine::RunRemovals() {
    if (removals_.empty()) return;
    std::vector<PendingRemoval> due;
    std::erase_if(removals_, [&](const PendingRemoval& r) {
        if (r.due > timeD_ + kTimeEpsilon) return false;
        due.push_back(r);
        return true;
    });
    std::vector<GameObject*> objects;
    for (auto& r : due) {
        Object* o = HandleTable::Resolve(r.index, r.generation);
        if (!o) continue;  // already gone (e.g. with its parent)
        if (auto* go = dynamic_cast<GameObject*>(o)) objects.push_back(go);
        else if (auto* c = dynamic_cast<Component*>(o)) RemoveComponentNow(c);
    }
    RemoveNow(objects);
}

void Engine::Step(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    // (1) scene load
    if (pendingScene_ >= 0) FinishSceneLoad();

    // (2) input
    if (inputBackend_) inputBackend_->Poll(*input_, realSeconds);
    else input_->BeginFrame();
    for (auto& s : systems_) s->FrameBegin(*this);

    // (3) clocks
    if (time_.timeScale < 0.0f) time_.timeScale = 0.0f;
    if (time_.fixedDeltaTime < 1e-4f) time_.fixedDeltaTime = 1e-4f;
    float frame = std::min(realSeconds, time_.maximumDeltaTime);
    unscaledTimeD_ += realSeconds;
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime = static_cast<float>(unscaledTimeD_);
    time_.realtimeSinceStartup = time_.unscaledTime;
    double dt = static_cast<double>(frame) * time_.timeScale;
    timeD_ += dt;
    time_.frameCount++;

    // (4) first runs
    RunStarts();
    StartupMark("frame: starts");

    // (5) physics steps
    int steps = 0;
    while (fixedTimeD_ + time_.fixedDeltaTime <= timeD_ + 1e-9) {
        if (steps == time_.maxStepsPerFrame) {
            fixedTimeD_ = timeD_;  // drop the backlog rather than spiral
            break;
        }
        float step = time_.fixedDeltaTime;
        fixedTimeD_ += step;
        time_.inFixedStep = true;
        time_.deltaTime = step;
        time_.time = static_cast<float>(fixedTimeD_);
        time_.fixedTime = time_.time;
        RunPhase(fixedUpdaters_, &Behaviour::FixedUpdate, "FixedUpdate");
        for (auto& s : systems_) s->PhysicsStep(*this, step);
        time_.inFixedStep = false;
        ++steps;
        RunStarts();  // components made during the step start before their first per-frame call
    }
    time_.deltaTime = static_cast<float>(dt);
    time_.time = static_cast<float>(timeD_);
    time_.fixedTime = static_cast<float>(fixedTimeD_);

    // (6) per-frame calls, (7) delayed calls, (8) animation, (9) after-frame calls
    RunPhase(updaters_, &Behaviour::Update, "Update");
    RunDelayedCalls();
    for (auto& s : systems_) s->Animate(*this);
    RunPhase(lateUpdaters_, &Behaviour::LateUpdate, "LateUpdate");
    StartupMark("frame: updates");

    // (10) render, (11) GUI pass
    for (auto& s : systems_) s->Render(*this);
    StartupMark("frame: render");
    for (auto& s : systems_) s->GuiBegin(*this);
    RunGuiPhase();
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->GuiEnd(*this);
    StartupMark("frame: GUI");

    // (12) removals
    RunRemovals();
    CompactLists();
    for (auto& s : systems_) s->FrameEnd(*this);
}

}  // namespace tg
