#pragma once
// The engine: owns the scene objects, the clocks, input, the settings store, the random generator, the
// systems, delayed calls and scene loading, and runs the frame in this order:
//  (1) finish a requested scene load  (2) input  (3) clocks  (4) first runs  (5) physics steps, each =
//  per-step calls, then the world step, then contact calls  (6) per-frame calls  (7) delayed calls that are
//  due, oldest first  (8) animation  (9) after-frame calls  (10) render  (11) GUI pass  (12) removals.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/string_map.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/store/store.h"

namespace tg {

// What the engine was made for; systems read it when they are made.
struct EngineInfo {
    bool headless = true;           // no window, no GL, no sound device
    std::string contentDir;         // root of scenes, templates and assets
    std::string dataDir;            // settings store, screenshots
    std::string cacheDir;           // what the game can rebuild (navmeshes); empty: kept in memory only
    int screenWidth = 1280;         // drawable size in pixels (the window keeps it current)
    int screenHeight = 720;
    std::string sceneList;          // name of the installed scene list ("campaign"), empty before one is
};

struct EngineOptions {
    EngineInfo info;
    uint64_t seed = 1;
    std::unique_ptr<Store> store;          // default: an in-memory store
    std::unique_ptr<InputBackend> input;   // default: no input at all
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame of `realSeconds` real time.
    void Step(float realSeconds);

    // --- objects ---------------------------------------------------------------------------------
    // A new active object at the origin, under `parent` if given. Created at once unless a construction
    // batch is open.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Removes the object (with its children) or component at the end of the frame in which `delay` seconds
    // of game time have passed, counted from the clock of the physics step that asked when asked inside one.
    // A kept object (DontDestroyOnLoad) keeps its pending removals and delayed calls across scene loads.
    void Destroy(Object* target, float delay = 0.0f);
    // Keeps a root object (and its children) when another scene loads.
    void DontDestroyOnLoad(GameObject* obj);

    // Active objects only. A name may be a path "A/B" from a root object.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->removing_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->template GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->removing_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Every object, in no particular order (removed ones excluded).
    std::vector<GameObject*> AllObjects() const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const { return objects_.size(); }

    // While a batch is open, newly made or activated objects are not created yet; closing the outermost
    // batch creates them in order. Loaders and Instantiate use this so references are set before Awake.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // --- clocks, input, store, random ------------------------------------------------------------
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InputState& input() { return *input_; }
    InputBackend* inputBackend() { return inputBackend_.get(); }
    void SetInputBackend(std::unique_ptr<InputBackend> backend);
    Store& store() { return *store_; }
    Random& random() { return random_; }

    // --- delayed calls -----------------------------------------------------------------------------
    // `seconds` of game time from now (from the step's clock when called inside a physics step).
    void Invoke(Behaviour* target, std::string_view method, float seconds, float repeat = -1.0f);
    void CancelInvoke(const Behaviour* target, std::string_view method);
    void CancelInvoke(const Behaviour* target);
    bool IsInvoking(const Behaviour* target, std::string_view method) const;
    bool IsInvoking(const Behaviour* target) const;
    // The pending delayed calls, oldest due first (for inspection: the state dump).
    struct DelayedCallInfo {
        Behaviour* target;  // nullptr once its component is gone (dropped at the next delayed-call phase)
        std::string method;
        double timeLeft;    // game seconds until due
        double repeat;      // < 0: once
    };
    std::vector<DelayedCallInfo> PendingCalls() const;
    // Calls a method registered by name on one component; false if it has none of that name.
    bool CallMethod(Behaviour* target, std::string_view method, const float* arg = nullptr);

    // --- scenes ------------------------------------------------------------------------------------
    using SceneLoader = std::function<void(Engine&, int index)>;
    void SetSceneLoader(SceneLoader loader, int sceneCount);
    int sceneCount() const { return sceneCount_; }
    // Requests a load; it completes at the start of the next frame. An index outside the list is refused
    // with a log line.
    void LoadScene(int index);
    int sceneIndex() const { return sceneIndex_; }
    // The index a requested load will load at the start of the next frame, -1 when none is pending.
    int pendingScene() const { return pendingScene_; }
    // The loaded scene's index, set by the loader before objects are created (for loaders that load the
    // first scene outside a frame).
    void LoadSceneNow(int index);

    // --- systems -----------------------------------------------------------------------------------
    // Systems run their hooks in the order they were added. Looked up by their dynamic type.
    template <class T> T* AddSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        AddSystemBase(std::move(s));
        return raw;
    }
    void AddSystemBase(std::unique_ptr<EngineSystem> s);
    template <class T> T* system() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    EngineInfo& info() { return info_; }
    const EngineInfo& info() const { return info_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Ends the run as a failure: the runner stops after this frame, prints "tallgrass: REASON" and exits
    // non-zero. The first reason is kept.
    void QuitWithError(std::string reason) {
        if (quitError_.empty()) quitError_ = std::move(reason);
        quitRequested_ = true;
    }
    const std::string& quitError() const { return quitError_; }

    // Engine-side services reachable from any component, one per type (systems publish them when made);
    // nullptr when none was published. `service<const T>()` reads a `T` without leave to change it.
    template <class T> T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T> void SetService(T* ptr) {
        services_[typeid(T)] = const_cast<std::remove_cv_t<T>*>(ptr);
    }

private:
    friend class GameObject;
    friend class Behaviour;
    struct PendingCall {
        uint32_t index, generation;
        std::string method;
        double due;
        double repeat;  // < 0: once
        uint64_t seq;
    };
    struct PendingRemoval {
        uint32_t index, generation;
        double due;
    };

    void RegisterComponent(GameObject* obj, Component* c, uint32_t entryMask);
    void AwakeObject(GameObject* obj);
    void RefreshLive(Behaviour* b);
    void RefreshActive(GameObject* obj);
    void RemoveNow(GameObject* obj);
    void RemoveNow(const std::vector<GameObject*>& roots);
    void RemoveComponentNow(Component* c);
    void RetireBehaviour(Behaviour* b);
    void CompactLists();
    std::vector<Behaviour*>& CallList(uint32_t entry);  // one kEntry bit
    void ResumeCalls(Behaviour* b, uint32_t entries);
    void RunStarts();
    void RunPhase(std::vector<Behaviour*>& list, void (Behaviour::*fn)(), const char* phase);
    void RunGuiPhase();
    void RunDelayedCalls();
    double RequestClock() const;  // the game clock delays count from
    void RunRemovals();
    void FinishSceneLoad();
    void TagAdded(GameObject* obj);
    void TagRemoved(GameObject* obj);
    // Takes every object being removed (removing_) out of the tag lists the doomed ones are in.
    void TagsRemoved(const std::vector<GameObject*>& doomed);
    const Methods& MethodsOf(Behaviour* b);

    template <class F> void Guard(Behaviour* b, const char* phase, F&& f);

    EngineInfo info_;
    TimeState time_;
    double timeD_ = 0.0, fixedTimeD_ = 0.0, unscaledTimeD_ = 0.0;
    Random random_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<InputBackend> inputBackend_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    StringMap<std::vector<GameObject*>> tagIndex_;
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> deferredAwake_;

    std::vector<Behaviour*> updaters_, fixedUpdaters_, lateUpdaters_, guiCallers_;
    std::vector<Behaviour*> startQueue_;
    bool listsDirty_ = false;

    std::vector<PendingCall> calls_;
    uint64_t callSeq_ = 0;
    std::vector<PendingRemoval> removals_;
    std::unordered_map<std::type_index, Methods> methodTables_;
    std::unordered_map<uint64_t, bool> reported_;

    SceneLoader sceneLoader_;
    int sceneCount_ = 0;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    std::unordered_map<std::type_index, void*> services_;
    bool quitRequested_ = false;
    std::string quitError_;
};

template <class T> T* Behaviour::FindObjectOfType() const { return engine().FindObjectOfType<T>(); }
template <class T> std::vector<T*> Behaviour::FindObjectsOfType() const {
    return engine().FindObjectsOfType<T>();
}

}  // namespace tg
