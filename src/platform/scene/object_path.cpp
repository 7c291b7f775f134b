#include "platform/scene/object_path.h"

namespace tg {
namespace {

// The scene's roots, those being built first, gathered only when a path climbs to the scene: a relative
// path inside an instance (most references) then never walks every object (a load of 1,000 animals did so
// for each reference, once per object already made).
class SceneRoots {
public:
    SceneRoots(Engine& engine, const std::vector<GameObject*>* preferred) : engine_(engine), preferred_(preferred) {}
    const std::vector<GameObject*>& get() {
        if (!gathered_) {
            gathered_ = true;
            if (preferred_) roots_ = *preferred_;
            for (GameObject* r : engine_.RootObjects()) roots_.push_back(r);
        }
        return roots_;
    }

private:
    Engine& engine_;
    const std::vector<GameObject*>* preferred_;
    std::vector<GameObject*> roots_;
    bool gathered_ = false;
};

// Walks "A/B/.." style steps from `from`; nullptr if a step names nothing. Above a root object is the
// scene itself, whose children are the root objects (so "../X" from a root finds the root X).
GameObject* Walk(GameObject* from, std::string_view rest, SceneRoots& roots) {
    GameObject* cur = from;
    bool atScene = false;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (atScene) return nullptr;
            Transform* p = cur->transform()->parent();
            if (p) cur = p->gameObject();
            else atScene = true;
            continue;
        }
        GameObject* next = nullptr;
        if (atScene) {
            for (GameObject* r : roots.get())
                if (r && !r->transform()->parent() && r->name() == part) {
                    next = r;
                    break;
                }
            atScene = false;
        } else {
            for (Transform* c : cur->transform()->children())
                if (c->gameObject()->name() == part) {
                    next = c->gameObject();
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return atScene ? nullptr : cur;
}

}  // namespace

GameObject* ResolveObjectPath(Engine& engine, std::string_view path, GameObject* holder,
                              const std::vector<GameObject*>* preferredRoots, std::string& error) {
    if (path.empty()) {
        error = "empty object path";
        return nullptr;
    }
    SceneRoots roots(engine, preferredRoots);
    if (path.front() == '/') {
        std::string_view rest = path.substr(1);
        size_t slash = rest.find('/');
        std::string_view rootName = rest.substr(0, slash);
        std::string_view below = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (rootName.empty()) {
            error = "object path '" + std::string(path) + "' names no root object";
            return nullptr;
        }
        for (GameObject* r : roots.get())
            if (r && !r->transform()->parent() && r->name() == rootName)
                if (GameObject* found = Walk(r, below, roots)) return found;
        error = "no object at '" + std::string(path) + "'";
        return nullptr;
    }
    if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../")) {
        if (!holder) {
            error = "relative path '" + std::string(path) + "' has no object to start from";
            return nullptr;
        }
        if (GameObject* g = Walk(holder, path, roots)) return g;
        error = "no object at '" + std::string(path) + "' from '" + ObjectPath(holder) + "'";
        return nullptr;
    }
    error = "object path '" + std::string(path) + "' must start with '/', './' or '../'";
    return nullptr;
}

std::string ObjectPath(const GameObject* obj) {
    std::string out;
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        out = "/" + t->gameObject()->name() + out;
    return out;
}

}  // namespace tg
