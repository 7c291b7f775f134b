/*
 * Copies one component's declared fields into another by visiting both with a collector and
 * walking the two lists of views in step. Each pair is copied by its kind; structs and lists
 * recurse down to single values, and the remap goes along so nested references are redirected too.
 * Both sides must declare their fields in the same order, since pairs match by position and names
 * are ignored.
 */
#include "platform/scene/field_copier.h"

#include <utility>
#include <vector>

#include "platform/scene/fields.h"

namespace tg {
namespace {

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Fields arrive one at a time, so each side is gathered first and the two lists walked together.
std::vector<FieldValue> Gather(void* object, void (*visit)(void*, Fields&)) {
    struct Collector : Fields {
        // The views point into the visited object, so it must outlive this list. An enum view's
        // names may have been overwritten by a later Enum call, so only its value is used here.
        std::vector<FieldValue> values;
        void Visit(const char*, FieldValue v) override { values.push_back(v); }
    } c;
    visit(object, c);
    return std::move(c.values);
}

Object* Remapped(Object* o, const ReferenceRemap& remap) {
    if (!o) return nullptr;
    auto it = remap.find(o);
    return it == remap.end() ? o : it->second;
}

void CopyValue(const FieldValue& from, const FieldValue& to, const ReferenceRemap& remap);

void CopyAll(void* from, void* to, void (*visit)(void*, Fields&), const ReferenceRemap& remap) {
    std::vector<FieldValue> a = Gather(from, visit), b = Gather(to, visit);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) CopyValue(a[i], b[i], remap);
}

void CopyValue(const FieldValue& from, const FieldValue& to, const ReferenceRemap& remap) {
    if (from.index() != to.index()) return;
    std::visit(Overloaded{
                   [&](EnumView s) { *std::get<EnumView>(to).value = *s.value; },
                   [&](RefView s) {
                       RefView d = std::get<RefView>(to);
                       Object* target = Remapped(s.get(s.ref), remap);
                       // set refuses a target of the wrong type; the original reference is then
                       // shared instead.
                       if (!d.set(d.ref, target)) d.set(d.ref, s.get(s.ref));
                   },
                   [&](AssetView s) {
                       AssetView d = std::get<AssetView>(to);
                       d.set(d.asset, s.get(s.asset), *s.path);
                   },
                   [&](TemplateRef* s) {
                       TemplateRef* d = std::get<TemplateRef*>(to);
                       *d = *s;
                       // An empty template gives a null cast, which leaves the plain copy above as
                       // it is.
                       if (auto* target = dynamic_cast<GameObject*>(Remapped(s->object.get(), remap)))
                           d->object = target;
                   },
                   [&](StructView s) { CopyAll(s.object, std::get<StructView>(to).object, s.visit, remap); },
                   [&](ListView s) {
                       ListView d = std::get<ListView>(to);
                       const size_t n = s.size(s.vec);
                       // Resize first: it can move the elements, so views from at are taken only
                       // afterwards.
                       d.resize(d.vec, n);
                       for (size_t i = 0; i < n; ++i) CopyValue(s.at(s.vec, i), d.at(d.vec, i), remap);
                   },
                   [&](auto* s) {
                       using T = std::remove_pointer_t<decltype(s)>;
                       *std::get<T*>(to) = *s;
                   },
               },
               from);
}

}  // namespace

void CopyFields(Component& from, Component& to, const ReferenceRemap& remap) {
    CopyAll(&from, &to, [](void* o, Fields& f) { static_cast<Component*>(o)->fields(f); }, remap);
}

}  // namespace tg
