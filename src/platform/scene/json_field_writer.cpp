/*
 * Turns live values, components and object trees into JSON. WriteObjectJson recurses through the
 * children and calls WriteComponentJson for each component except the Transform; that one collects
 * the fields through the component's own fields() visit. WriteFieldValue converts a single value,
 * going back through FieldsObject for structs and through itself for lists. The sparse form
 * compares JSON and not C++ values: a freshly made component is written the same way, and equal
 * entries are dropped.
 */
#include "platform/scene/json_field_writer.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/scene/assets.h"
#include "platform/scene/object_path.h"
#include "platform/scene/registry.h"
#include "platform/scene/template_data.h"

namespace tg {
namespace {

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// The shortest decimal that reads back as the same float (0.1f -> 0.1, not 0.100000001490116).
nlohmann::json Number(float f) {
    // to_chars without a precision gives the shortest text that reads back as the same float, and
    // 32 characters are ample for that. It writes no terminator, so the string is cut at r.ptr.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::stod(std::string(buf, r.ptr));
}

// Euler angles read back from a rotation carry float noise (9.999998); a ten-thousandth of a degree is
// finer than anything a scene needs and keeps files stable across read/write.
nlohmann::json Degrees(Vector3 e) {
    nlohmann::json a = nlohmann::json::array();
    for (float f : {e.x, e.y, e.z}) {
        float r = std::round(f * 1e4f) / 1e4f;
        // Rounding can reach a full turn: 359.99997 becomes 360 and is written as 0.
        if (r >= 360.0f) r -= 360.0f;
        // The comparison also holds for -0.0f, which would otherwise be written with its sign.
        a.push_back(Number(r == 0.0f ? 0.0f : r));
    }
    return a;
}

nlohmann::json Numbers(std::initializer_list<float> v) {
    nlohmann::json a = nlohmann::json::array();
    for (float f : v) a.push_back(Number(f));
    return a;
}

// Keys come out sorted by name, not in visit order, because the library's default object type is a
// sorted map.
nlohmann::json FieldsObject(void* object, void (*visit)(void*, Fields&)) {
    struct Writer : Fields {
        nlohmann::json out = nlohmann::json::object();
        void Visit(const char* name, FieldValue v) override { out[name] = WriteFieldValue(v); }
    } w;
    visit(object, w);
    return w.out;
}

// An unset target and a component without an object both become null. A Transform is written as
// the bare object path, which the reader resolves by trying the object's components in turn.
nlohmann::json ObjectReference(Object* target) {
    if (!target) return nullptr;
    if (auto* g = dynamic_cast<GameObject*>(target)) return ObjectPath(g);
    auto* c = dynamic_cast<Component*>(target);
    if (!c || !c->gameObject()) return nullptr;
    if (dynamic_cast<Transform*>(c)) return ObjectPath(c->gameObject());
    return {{"object", ObjectPath(c->gameObject())}, {"component", c->typeName()}};
}

void VisitComponent(void* o, Fields& f) { static_cast<Component*>(o)->fields(f); }

}  // namespace

nlohmann::json WriteFieldValue(FieldValue value) {
    return std::visit(
        Overloaded{
            [](bool* v) -> nlohmann::json { return *v; },
            [](int* v) -> nlohmann::json { return *v; },
            [](float* v) -> nlohmann::json { return Number(*v); },
            [](std::string* v) -> nlohmann::json { return *v; },
            [](Vector2* v) -> nlohmann::json { return Numbers({v->x, v->y}); },
            [](Vector3* v) -> nlohmann::json { return Numbers({v->x, v->y, v->z}); },
            [](Vector4* v) -> nlohmann::json { return Numbers({v->x, v->y, v->z, v->w}); },
            [](Quaternion* v) -> nlohmann::json { return Degrees(v->eulerAngles()); },
            [](Color* v) -> nlohmann::json {
                // An alpha of exactly 1 is left out, since the reader fills in 1 when only three
                // numbers are given.
                return v->a == 1.0f ? Numbers({v->r, v->g, v->b}) : Numbers({v->r, v->g, v->b, v->a});
            },
            [](Rect* v) -> nlohmann::json { return Numbers({v->x, v->y, v->width, v->height}); },
            [](EnumView e) -> nlohmann::json {
                // The bounds are tested before names is indexed; a value outside them is written
                // as its number.
                if (*e.value >= 0 && static_cast<size_t>(*e.value) < e.names->size()) return (*e.names)[*e.value];
                return *e.value;
            },
            [](RefView r) -> nlohmann::json { return ObjectReference(r.get(r.ref)); },
            [](AssetView a) -> nlohmann::json {
                std::shared_ptr<void> p = a.get(a.asset);
                if (!p) return nullptr;
                // The recipe is looked up first, because for an inline asset the stored path is
                // only the reader's marker.
                if (const nlohmann::json* recipe = InlineRecipeOf(p.get())) return *recipe;
                return *a.path;
            },
            [](TemplateRef* t) -> nlohmann::json {
                // Data comes before the object, the same precedence Instantiate uses.
                if (t->data) return t->data->path;
                if (GameObject* g = t->object.get()) return ObjectPath(g);
                return nullptr;
            },
            [](StructView s) -> nlohmann::json { return FieldsObject(s.object, s.visit); },
            [](ListView l) -> nlohmann::json {
                nlohmann::json a = nlohmann::json::array();
                const size_t n = l.size(l.vec);
                for (size_t i = 0; i < n; ++i) a.push_back(WriteFieldValue(l.at(l.vec, i)));
                return a;
            },
        },
        value);
}

// In sparse form a field that is 5 on a new component is left out while it is 5 and written once
// it is 7.
nlohmann::json WriteComponentJson(Component& c, bool sparse) {
    nlohmann::json fields = FieldsObject(&c, VisitComponent);
    if (sparse) {
        if (const ComponentType* t = ComponentRegistry::Find(std::type_index(typeid(c)))) {
            // Made only for comparison and never added to an object, so its values are those its
            // construction gives. It is destroyed at the end of this block.
            std::unique_ptr<Component> fresh = t->make();
            nlohmann::json defaults = FieldsObject(fresh.get(), VisitComponent);
            // Iterates over defaults and erases from fields, so the iterator stays valid.
            for (auto it = defaults.begin(); it != defaults.end(); ++it)
                if (fields.contains(it.key()) && fields[it.key()] == it.value()) fields.erase(it.key());
        }
    }
    nlohmann::json out = {{"type", c.typeName()}};
    // Sparse or not, the key appears only when the behaviour is disabled.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->enabled) out["enabled"] = false;
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    return out;
}

// Position, rotation and scale are local to the parent, which fits the nesting of children in the
// output. The full form writes each key, even empty lists; the sparse form leaves out those that
// match the values tested below.
nlohmann::json WriteObjectJson(GameObject& obj, bool sparse) {
    nlohmann::json out = {{"name", obj.name()}};
    Transform* t = obj.transform();
    Vector3 p = t->localPosition(), s = t->localScale(), e = t->localEulerAngles();
    if (!sparse || obj.tag() != "Untagged") out["tag"] = obj.tag();
    if (!sparse || obj.layer() != 0) out["layer"] = obj.layer();
    if (!sparse || !obj.activeSelf()) out["active"] = obj.activeSelf();
    if (!sparse || p != Vector3::zero()) out["position"] = Numbers({p.x, p.y, p.z});
    if (!sparse || t->localRotation() != Quaternion::identity()) out["rotation"] = Degrees(e);
    if (!sparse || s != Vector3::one()) out["scale"] = Numbers({s.x, s.y, s.z});
    nlohmann::json comps = nlohmann::json::array();
    // The Transform is passed over because its values are already written above as position,
    // rotation and scale.
    for (auto& c : obj.components())
        if (c.get() != t) comps.push_back(WriteComponentJson(*c, sparse));
    if (!sparse || !comps.empty()) out["components"] = comps;
    nlohmann::json kids = nlohmann::json::array();
    for (Transform* ch : t->children()) kids.push_back(WriteObjectJson(*ch->gameObject(), sparse));
    if (!sparse || !kids.empty()) out["children"] = kids;
    return out;
}

}  // namespace tg
