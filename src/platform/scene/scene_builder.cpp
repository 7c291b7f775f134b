/*
 * Turns scene JSON into live objects in two passes. Build makes an object, its components and its
 * children by recursion; where an object names a template, BuildInstance loads it, Expand sends
 * its root back through Build, and the instance's own keys and overrides go on top. Component
 * fields are not read on the way but queued in pending_, and ResolveFields reads that queue in
 * order once the objects stand. Faults go to the caller's problem list while building carries on,
 * and depth_, created_ and templateStack_ bound the recursion.
 */
#include "platform/scene/scene_builder.h"

#include "platform/scene/json_field_reader.h"
#include "platform/scene/json_text.h"
#include "platform/scene/object_path.h"
#include "platform/scene/registry.h"

namespace tg {
namespace {
// Deeper nesting than this is a fault in the data (and would exhaust the stack).
constexpr int kMaxDepth = 128;
constexpr int kMaxObjects = 100000;  // per load or Instantiate
}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::vector<SceneProblem>& problems, bool preferOwnRoots)
    : engine_(engine), problems_(problems), preferOwnRoots_(preferOwnRoots) {}

void SceneBuilder::Fail(const std::string& file, const std::string& pointer, std::string message) {
    problems_.push_back({file, pointer, std::move(message)});
}

// Reports each unknown key as its own problem instead of stopping at the first. The callers here
// go on after a false result, so a misspelt key costs only that key.
bool SceneBuilder::CheckKeys(const nlohmann::json& obj, const std::string& file, const std::string& pointer,
                             std::initializer_list<const char*> allowed) {
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) {
            Fail(file, PointerJoin(pointer, it.key()), "unknown key '" + it.key() + "'");
            ok = false;
        }
    }
    return ok;
}

// Queued component entries point into `obj`, so a caller that passes its own JSON must keep it
// alive and unchanged until ResolveFields has run. Templates are held by keepAlive_ instead.
GameObject* SceneBuilder::Build(const nlohmann::json& obj, const std::string& file, const std::string& pointer,
                                Transform* parent) {
    if (!obj.is_object()) {
        Fail(file, pointer, std::string("expected an object, got ") + JsonKindName(obj));
        return nullptr;
    }
    // depth_ counts the objects being built above this one, so 0 to 127 pass and 128 is refused. A
    // template instance takes a level of its own while its template is expanded, on top of the
    // level its root takes.
    if (depth_ >= kMaxDepth) {
        Fail(file, pointer, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    // Tested before the key check, because an instance has its own list of allowed keys, and
    // before the cap, because the object is counted when Expand comes back here with the
    // template's root.
    if (obj.contains("template")) return BuildInstance(obj, file, pointer, parent);
    CheckKeys(obj, file, pointer,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    if (created_ >= kMaxObjects) {
        // Templates that fan out (ten children of ten children ...) would otherwise never finish loading.
        if (!capReported_)
            Fail(file, pointer, "more than " + std::to_string(kMaxObjects) + " objects in one load; the rest are left out");
        // Each object past the cap comes through here, so without the flag one runaway template
        // could add a problem for every one of them.
        capReported_ = true;
        return nullptr;
    }
    ++created_;
    ++depth_;
    GameObject* g = engine_.CreateGameObject("GameObject", parent);
    // Only objects without a parent are recorded. The root of a template placed at the top level
    // lands here too, since Expand builds it through this same method.
    if (!parent) roots_.push_back(g);
    ApplyObjectKeys(g, obj, file, pointer);
    if (auto it = obj.find("components"); it != obj.end())
        AddComponents(g, *it, file, PointerJoin(pointer, "components"));
    if (auto it = obj.find("children"); it != obj.end())
        AddChildren(g, *it, file, PointerJoin(pointer, "children"));
    --depth_;
    return g;
}

// There is no referring file here, so file and pointer go in empty; Expand then reports a cycle
// under the template's own file.
GameObject* SceneBuilder::BuildTemplate(std::shared_ptr<const TemplateData> data, Transform* parent) {
    if (!data) return nullptr;
    return Expand(std::move(data), "", "", parent);
}

// templateStack_ holds the templates now being expanded, outermost first. If a holds b and b holds
// a, the stack is a, b when a comes up again, and the message reads "a -> b -> a". Nothing is
// built for the repeated one.
GameObject* SceneBuilder::Expand(std::shared_ptr<const TemplateData> data, const std::string& file,
                                 const std::string& pointer, Transform* parent) {
    for (const std::string& s : templateStack_) {
        if (s != data->path) continue;
        std::string chain;
        for (const std::string& t : templateStack_) chain += t + " -> ";
        Fail(file.empty() ? data->file : file, pointer, "cycle in templates: " + chain + data->path);
        return nullptr;
    }
    // Kept for the life of the builder, unlike the stack entry below, because ResolveFields reads
    // the queued fields long after this call has returned.
    keepAlive_.push_back(data);
    templateStack_.push_back(data->path);
    GameObject* root = Build(data->root, data->file, "", parent);
    // Popping lets the same template be used again beside this one; only a template inside itself
    // counts as a cycle.
    templateStack_.pop_back();
    return root;
}

// Works in a fixed order: the template's root, the instance's own keys, its components and
// children, the overrides, then the additions. Where a key such as "name" stands both on the
// instance and in its overrides, the overrides win, being applied later.
GameObject* SceneBuilder::BuildInstance(const nlohmann::json& obj, const std::string& file,
                                        const std::string& pointer, Transform* parent) {
    CheckKeys(obj, file, pointer,
              {"template", "overrides", "name", "tag", "layer", "active", "position", "rotation", "scale",
               "components", "children"});
    const nlohmann::json& ref = obj["template"];
    const std::string refPointer = PointerJoin(pointer, "template");
    if (!ref.is_string()) {
        Fail(file, refPointer, std::string("expected \"@templates/name\", got ") + JsonKindName(ref));
        return nullptr;
    }
    std::string error;
    auto data = LoadTemplate(engine_.info().contentDir, ref.get<std::string>(), error);
    if (!data) {
        Fail(file, refPointer, error);
        return nullptr;
    }
    ++depth_;
    // The pointer passed on is that of the "template" key, so a cycle is reported at the reference
    // that closes it.
    GameObject* root = Expand(data, file, refPointer, parent);
    if (root) {
        ApplyObjectKeys(root, obj, file, pointer);
        if (auto it = obj.find("components"); it != obj.end())
            AddComponents(root, *it, file, PointerJoin(pointer, "components"));
        if (auto it = obj.find("children"); it != obj.end())
            AddChildren(root, *it, file, PointerJoin(pointer, "children"));
        if (auto it = obj.find("overrides"); it != obj.end()) {
            std::vector<Addition> additions;
            ApplyOverrides(root, *it, file, PointerJoin(pointer, "overrides"), additions);
            // The lists were only collected while the overrides were applied, so an object or
            // component made here cannot be matched by an override of this instance.
            for (const Addition& a : additions) {
                GameObject* to = a.to.get();
                if (!to) continue;
                if (a.children) AddChildren(to, *a.list, a.file, a.pointer);
                else AddComponents(to, *a.list, a.file, a.pointer);
            }
        }
    }
    // Reached with a null root as well, so a template that failed to build leaves the depth count
    // even.
    --depth_;
    return root;
}

// Serves new objects, instance roots and overridden children alike. A key that is absent leaves
// the object's present value alone, which is how an instance keeps what its template set.
void SceneBuilder::ApplyObjectKeys(GameObject* g, const nlohmann::json& obj, const std::string& file,
                                   const std::string& pointer) {
    FieldReadContext ctx;
    ctx.engine = &engine_;
    ctx.file = file;
    ctx.problems = &problems_;
    // Gives true only if the key is there and reading it added no problem. The count before and
    // after is compared, so a value that was reported is not put on the object.
    auto field = [&](const char* key, auto& value) {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        size_t before = problems_.size();
        ReadFieldValue(MakeFieldValue(value), *it, PointerJoin(pointer, key), ctx);
        return problems_.size() == before;
    };
    std::string name = g->name(), tag = g->tag();
    int layer = g->layer();
    bool active = g->activeSelf();
    Vector3 position = g->transform()->localPosition(), scale = g->transform()->localScale();
    Quaternion rotation = g->transform()->localRotation();
    if (field("name", name)) g->SetName(name);
    if (field("tag", tag)) g->SetTag(tag);
    if (field("layer", layer)) {
        // Both ends are allowed: 31 is set, while 32 is reported and the object keeps the layer it
        // had.
        if (layer < 0 || layer > 31) Fail(file, PointerJoin(pointer, "layer"), "layer must be 0 to 31");
        else g->SetLayer(layer);
    }
    if (field("position", position)) g->transform()->SetLocalPosition(position);
    if (field("rotation", rotation)) g->transform()->SetLocalRotation(rotation);
    if (field("scale", scale)) g->transform()->SetLocalScale(scale);
    if (field("active", active)) g->SetActive(active);
}

// Makes the components at once but only queues their fields, since a field may name an object not
// built yet. A faulty entry is reported and skipped, and the ones after it are still made.
void SceneBuilder::AddComponents(GameObject* g, const nlohmann::json& list, const std::string& file,
                                 const std::string& pointer) {
    if (!list.is_array()) return Fail(file, pointer, std::string("expected an array, got ") + JsonKindName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& cj = list[i];
        const std::string ptr = PointerJoin(pointer, i);
        if (!cj.is_object()) {
            Fail(file, ptr, std::string("expected a component object, got ") + JsonKindName(cj));
            continue;
        }
        auto type = cj.find("type");
        if (type == cj.end() || !type->is_string()) {
            Fail(file, ptr, "a component needs \"type\": its name");
            continue;
        }
        Component* c = AddComponentByName(g, type->get<std::string>());
        if (!c) {
            Fail(file, PointerJoin(ptr, "type"), "unknown component type '" + type->get<std::string>() + "'");
            continue;
        }
        ApplyEnabled(c, cj, file, ptr);
        pending_.push_back({c, &cj, file, ptr, g});
    }
}

void SceneBuilder::AddChildren(GameObject* g, const nlohmann::json& list, const std::string& file,
                               const std::string& pointer) {
    if (!list.is_array()) return Fail(file, pointer, std::string("expected an array, got ") + JsonKindName(list));
    // A child that cannot be built is dropped by itself; its siblings are still tried, and each
    // pointer keeps the index from the file.
    for (size_t i = 0; i < list.size(); ++i) Build(list[i], file, PointerJoin(pointer, i), g->transform());
}

// A missing key changes nothing. A component that is not a Behaviour is reported whatever the
// value is, even true, because the type is tested before the value.
void SceneBuilder::ApplyEnabled(Component* c, const nlohmann::json& obj, const std::string& file,
                                const std::string& pointer) {
    auto it = obj.find("enabled");
    if (it == obj.end()) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return Fail(file, PointerJoin(pointer, "enabled"), c->typeName() + " cannot be switched off");
    if (!it->is_boolean())
        return Fail(file, PointerJoin(pointer, "enabled"), std::string("expected true or false, got ") + JsonKindName(*it));
    b->enabled = it->get<bool>();
}

// Calls itself for each named child, taking the same keys at each level. `additions` is shared by
// the whole recursion, so lists found deep down also wait until BuildInstance has applied the last
// override.
void SceneBuilder::ApplyOverrides(GameObject* g, const nlohmann::json& o, const std::string& file,
                                  const std::string& pointer, std::vector<Addition>& additions) {
    if (!o.is_object()) return Fail(file, pointer, std::string("expected an object, got ") + JsonKindName(o));
    CheckKeys(o, file, pointer,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
               "addComponents", "addChildren"});
    ApplyObjectKeys(g, o, file, pointer);
    if (auto it = o.find("addComponents"); it != o.end())
        additions.push_back({g, &*it, file, PointerJoin(pointer, "addComponents"), false});
    if (auto it = o.find("addChildren"); it != o.end())
        additions.push_back({g, &*it, file, PointerJoin(pointer, "addChildren"), true});
    if (auto comps = o.find("components"); comps != o.end()) {
        const std::string cptr = PointerJoin(pointer, "components");
        if (!comps->is_object()) {
            Fail(file, cptr, std::string("expected {\"Type\": {field: value}}, got ") + JsonKindName(*comps));
        } else {
            for (auto it = comps->begin(); it != comps->end(); ++it) {
                const std::string ptr = PointerJoin(cptr, it.key());
                Component* target = nullptr;
                // The search stops at the first match, so of two components of one type on an
                // object only the first can be overridden.
                for (auto& c : g->components())
                    if (c->typeName() == it.key()) {
                        target = c.get();
                        break;
                    }
                if (!target) {
                    Fail(file, ptr, "no component '" + it.key() + "' on '" + ObjectPath(g) + "' to override");
                    continue;
                }
                if (!it->is_object()) {
                    Fail(file, ptr, std::string("expected an object of fields, got ") + JsonKindName(*it));
                    continue;
                }
                ApplyEnabled(target, *it, file, ptr);
                // The component now has a further entry behind its earlier ones. With a field at 3
                // in the template and 5 here, both are read and 5 stays. An outer instance queues
                // after the instances inside its template, so the outermost override has the last
                // word.
                pending_.push_back({target, &*it, file, ptr, g});
            }
        }
    }
    if (auto kids = o.find("children"); kids != o.end()) {
        const std::string kptr = PointerJoin(pointer, "children");
        if (!kids->is_object()) {
            Fail(file, kptr, std::string("expected {\"ChildName\": {overrides}}, got ") + JsonKindName(*kids));
        } else {
            for (auto it = kids->begin(); it != kids->end(); ++it) {
                // An empty key counts as no child without asking Find.
                Transform* t = it.key().empty() ? nullptr : g->transform()->Find(it.key());
                if (!t) {
                    Fail(file, PointerJoin(kptr, it.key()), "no child '" + it.key() + "' under '" + ObjectPath(g) + "'");
                    continue;
                }
                ApplyOverrides(t->gameObject(), *it, file, PointerJoin(kptr, it.key()), additions);
            }
        }
    }
}

// Call it after the last Build whose objects may be referred to. The queue is empty afterwards, so
// a second call does nothing unless more has been built.
void SceneBuilder::ResolveFields() {
    // Later entries (overrides) are read after the template's own, so they win.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        Component* c = p.component.get();
        // The component may have gone since it was queued; its entry is then passed over without a
        // problem.
        if (!c) continue;
        FieldReadContext ctx;
        ctx.engine = &engine_;
        ctx.file = p.file;
        ctx.holder = p.holder.get();
        ctx.preferredRoots = preferOwnRoots_ ? &roots_ : nullptr;
        ctx.problems = &problems_;
        // The two keys named here were already dealt with, by AddComponents and ApplyEnabled.
        ReadComponentFields(*c, *p.fields, p.pointer, ctx, {"type", "enabled"});
        std::vector<std::pair<std::string, std::string>> bad;
        // Runs after every entry, so a template's own values must pass before the overrides of
        // that component are read.
        c->CheckFields(bad);
        for (auto& [field, message] : bad) Fail(p.file, PointerJoin(p.pointer, field), std::move(message));
    }
    pending_.clear();
}

}  // namespace tg
