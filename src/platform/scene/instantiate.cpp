/*
 * Copies objects by two routes that share the Batch guard. A template that carries data is built
 * by SceneBuilder; a template that holds a scene object, and a plain object pointer, go through
 * CopyObject. That route works in two passes: CopyTree creates the whole hierarchy and records
 * each original beside its copy, then CopyFields runs over the recorded component pairs, so a
 * reference to a later sibling or child already finds its copy in the map. Both routes place the
 * root before the batch closes.
 */
#include "platform/scene/instantiate.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/field_copier.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_builder.h"

namespace tg {
namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Closes the batch even when a component's constructor or fields() throws.
struct Batch {
    Engine& e;
    explicit Batch(Engine& engine) : e(engine) { e.BeginConstruction(); }
    ~Batch() { e.EndConstruction(); }
};

// Depth first: the object, its components, then its children. It only creates and records; apart
// from the enabled flag, component fields wait until the whole tree is in remap.
GameObject* CopyTree(Engine& e, GameObject* src, Transform* parent, ReferenceRemap& remap,
                     std::vector<std::pair<Component*, Component*>>& pairs) {
    GameObject* g = e.CreateGameObject(src->name(), parent);
    g->SetTag(src->tag());
    g->SetLayer(src->layer());
    Transform* st = src->transform();
    g->transform()->SetLocalPosition(st->localPosition());
    g->transform()->SetLocalRotation(st->localRotation());
    g->transform()->SetLocalScale(st->localScale());
    if (!src->activeSelf()) g->SetActive(false);
    // The object and its Transform get separate entries, since a field may refer to either one.
    remap[src] = g;
    remap[st] = g->transform();
    for (size_t i = 0; i < src->components().size(); ++i) {
        Component* c = src->components()[i].get();
        // The new object already has its own Transform, filled in above, so adding another here
        // would give it two.
        if (c == st) continue;
        // typeid on the dereferenced pointer gives the dynamic type, so the copy is made as the
        // component's real class and not as Component.
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*c)));
        if (!type) {
            Log("Instantiate: " + c->typeName() + " on '" + src->name() + "' is not a registered component; left out");
            continue;
        }
        Component* n = g->AddComponent(type->make(), type->entryMask, type->type);
        // The downcast of n is unchecked: it relies on the registry entry found for c's own type
        // making that same type.
        if (auto* sb = dynamic_cast<Behaviour*>(c)) static_cast<Behaviour*>(n)->enabled = static_cast<bool>(sb->enabled);
        remap[c] = n;
        pairs.emplace_back(c, n);
    }
    // By index over a snapshot: creating objects never changes the original's children.
    std::vector<Transform*> kids = st->children();
    for (Transform* k : kids) CopyTree(e, k->gameObject(), g->transform(), remap, pairs);
    return g;
}

// Without a pose the copy takes the original's world pose. CopyTree copies local values, which
// mean something else once the parent is gone: a child at local x 1 under an unrotated, unscaled
// parent at x 10 would land at 1 instead of 11.
GameObject* CopyObject(Engine& e, GameObject* original, std::optional<Pose> pose) {
    if (!original) {
        Log("Instantiate: nothing to copy (the original is unset or was removed)");
        return nullptr;
    }
    // Declared first and so destroyed last: the fields are copied and the root is placed before
    // EndConstruction runs.
    Batch batch(e);
    ReferenceRemap remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    Pose where = pose ? *pose : Pose{original->transform()->position(), original->transform()->rotation()};
    GameObject* root = nullptr;
    try {
        root = CopyTree(e, original, nullptr, remap, pairs);
        for (auto& [from, to] : pairs) CopyFields(*from, *to, remap);
    } catch (const std::exception& ex) {
        // When CopyFields throws, root is already set, so the copy is still placed and returned
        // with the remaining fields uncopied. When CopyTree throws, root is still null.
        Log(std::string("Instantiate: copying '") + original->name() + "' stopped: " + ex.what());
    }
    if (root) root->transform()->SetPositionAndRotation(where.position, where.rotation);
    return root;
}

// Data wins over an object when both are set. With neither, the path tells the two failures apart:
// empty means never set, otherwise the object has gone since.
GameObject* BuildFromTemplate(Engine& e, const TemplateRef& t, std::optional<Pose> pose) {
    if (!t.data) {
        if (t.object) return CopyObject(e, t.object.get(), pose);
        Log(t.path.empty() ? std::string("Instantiate: the template is not set")
                           : "Instantiate: the template object '" + t.path + "' was removed");
        return nullptr;
    }
    std::vector<SceneProblem> problems;
    GameObject* root = nullptr;
    {
        // The inner block closes the batch before any problem is reported.
        Batch batch(e);
        try {
            SceneBuilder builder(e, problems, /*preferOwnRoots*/ false);
            root = builder.BuildTemplate(t.data, nullptr);
            builder.ResolveFields();
        } catch (const std::exception& ex) {
            // Added to the list instead of logged at once, so it falls under the same once-only
            // reporting as the other problems.
            problems.push_back({t.data->file, "", std::string("instantiating stopped: ") + ex.what()});
        }
        if (root && pose) root->transform()->SetPositionAndRotation(pose->position, pose->rotation);
    }
    // A template's faults are the same on every copy: say them once.
    if (!t.data->reported) {
        t.data->reported = true;
        for (const SceneProblem& p : problems) ReportSceneProblem(p);
    }
    return root;
}

}  // namespace

GameObject* Instantiate(Engine& engine, const TemplateRef& original, Vector3 position, Quaternion rotation) {
    return BuildFromTemplate(engine, original, Pose{position, rotation});
}

GameObject* Instantiate(Engine& engine, const TemplateRef& original) {
    return BuildFromTemplate(engine, original, std::nullopt);
}

GameObject* InstantiateObject(Engine& engine, GameObject* original) {
    return CopyObject(engine, original, std::nullopt);
}

GameObject* InstantiateObject(Engine& engine, GameObject* original, Vector3 position, Quaternion rotation) {
    return CopyObject(engine, original, Pose{position, rotation});
}

// The Behaviour shortcuts declared in core.
GameObject* Behaviour::Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation) const {
    // The qualified name is needed: a plain Instantiate would find the member functions first, and
    // they hide the free ones.
    return ::tg::Instantiate(engine(), original, position, rotation);
}

GameObject* Behaviour::Instantiate(const TemplateRef& original) const { return ::tg::Instantiate(engine(), original); }

GameObject* Behaviour::Instantiate(GameObject* original, Vector3 position, Quaternion rotation) const {
    return InstantiateObject(engine(), original, position, rotation);
}

}  // namespace tg
