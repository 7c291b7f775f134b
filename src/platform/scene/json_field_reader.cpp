/*
 * Reads JSON values into live fields. Both entry functions make a short-lived Reader over the
 * caller's context. Struct lets the object's own visit function announce its fields by name, looks
 * each up in the JSON and hands it to Value, which picks a handler by field kind; Value calls
 * itself for list elements and Struct for nested objects. Faults found here are not thrown but
 * added to the context's problem list, each with a JSON pointer that grows on the way down.
 */
#include "platform/scene/json_field_reader.h"

#include <cmath>
#include <limits>
#include <set>

#include "platform/scene/assets.h"
#include "platform/scene/json_text.h"
#include "platform/scene/object_path.h"
#include "platform/scene/template_data.h"

namespace tg {
namespace {

// Merges several lambdas into one callable with an overload for each, so that std::visit selects
// the handler by the type held.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Deduction guide: lets Overloaded{...} work out its base types from the lambdas it is given.
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// The methods are const because results go out through the field pointers and the problem list;
// the reader itself keeps no state between values.
class Reader {
public:
    Reader(const FieldReadContext& ctx) : ctx_(ctx) {}

    void Fail(const std::string& pointer, std::string message) const {
        // A null list is allowed: the faults are then dropped, but the fields are handled the same
        // way.
        if (ctx_.problems) ctx_.problems->push_back({ctx_.file, pointer, std::move(message)});
    }
    void WrongType(const std::string& pointer, const char* expected, const nlohmann::json& j) const {
        Fail(pointer, std::string("expected ") + expected + ", got " + JsonKindName(j));
    }

    // Reads exactly `n` numbers (or between n and m when m > n) from an array into out; false on fault.
    bool Floats(const nlohmann::json& j, const std::string& ptr, size_t n, size_t m, float* out,
                const char* what) const {
        // A maximum below n is raised to n, which makes the count exact.
        if (m < n) m = n;
        if (!j.is_array() || j.size() < n || j.size() > m) {
            Fail(ptr, std::string("expected ") + what + ", got " +
                          (j.is_array() ? "an array of " + std::to_string(j.size()) : std::string(JsonKindName(j))));
            return false;
        }
        // Types are checked in a pass of their own, before anything is written. [1, "a", 3]
        // therefore leaves out untouched and is reported at index 1, for example at /position/1.
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                WrongType(PointerJoin(ptr, i), "a number", j[i]);
                return false;
            }
        }
        for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(j[i].get<double>());
        return true;
    }

    // Needs a handler for every kind FieldValue can hold, or std::visit does not compile.
    // WrongType returns void, so "return WrongType(...)" both reports the fault and leaves the
    // handler.
    void Value(FieldValue value, const nlohmann::json& j, const std::string& ptr) const {
        std::visit(Overloaded{
                       [&](bool* v) {
                           if (j.is_boolean()) *v = j.get<bool>();
                           else WrongType(ptr, "true or false", j);
                       },
                       [&](int* v) { Int(v, j, ptr); },
                       [&](float* v) {
                           // Whole numbers are accepted too: 3 in the file becomes 3.0f.
                           if (j.is_number()) *v = static_cast<float>(j.get<double>());
                           else WrongType(ptr, "a number", j);
                       },
                       [&](std::string* v) {
                           if (j.is_string()) *v = j.get<std::string>();
                           else WrongType(ptr, "a string", j);
                       },
                       [&](Vector2* v) {
                           float f[2];
                           if (Floats(j, ptr, 2, 2, f, "[x, y]")) *v = {f[0], f[1]};
                       },
                       [&](Vector3* v) {
                           float f[3];
                           if (Floats(j, ptr, 3, 3, f, "[x, y, z]")) *v = {f[0], f[1], f[2]};
                       },
                       [&](Vector4* v) {
                           float f[4];
                           if (Floats(j, ptr, 4, 4, f, "[x, y, z, w]")) *v = {f[0], f[1], f[2], f[3]};
                       },
                       [&](Quaternion* v) {
                           // A rotation takes three numbers in the file, not four; the writer does
                           // the reverse through eulerAngles().
                           float f[3];
                           if (Floats(j, ptr, 3, 3, f, "Euler angles [x, y, z] in degrees"))
                               *v = Quaternion::Euler(f[0], f[1], f[2]);
                       },
                       [&](Color* v) {
                           // Alpha is preset to 1 because Floats writes only as many entries as
                           // the array has: [1, 0, 0] gives {1, 0, 0, 1}.
                           float f[4] = {0, 0, 0, 1};
                           if (Floats(j, ptr, 3, 4, f, "a colour [r, g, b] or [r, g, b, a]"))
                               *v = {f[0], f[1], f[2], f[3]};
                       },
                       [&](Rect* v) {
                           float f[4];
                           if (Floats(j, ptr, 4, 4, f, "a rectangle [x, y, width, height]"))
                               *v = {f[0], f[1], f[2], f[3]};
                       },
                       [&](EnumView e) { Enum(e, j, ptr); },
                       [&](RefView r) { Reference(r, j, ptr); },
                       [&](AssetView a) { ReadAsset(a, j, ptr); },
                       [&](TemplateRef* t) { Template(t, j, ptr); },
                       [&](StructView s) {
                           // A nested struct has no owner name and no skipped keys, so each key it
                           // does not declare is reported, without the "of ..." ending.
                           if (!j.is_object()) return WrongType(ptr, "an object", j);
                           Struct(s.object, s.visit, j, ptr, "", {});
                       },
                       [&](ListView l) {
                           if (!j.is_array()) return WrongType(ptr, "an array", j);
                           // The list takes the array's length before any element is read. An
                           // element with a fault keeps whatever it holds after the resize, so the
                           // elements behind it do not shift.
                           l.resize(l.vec, j.size());
                           for (size_t i = 0; i < j.size(); ++i) Value(l.at(l.vec, i), j[i], PointerJoin(ptr, i));
                       },
                   },
                   value);
    }

    // Works from the object's side: visit names the declared fields, and the keys left over are
    // the unknown ones. A declared field that is absent from the JSON is no fault and keeps its
    // value.
    void Struct(void* object, void (*visit)(void*, Fields&), const nlohmann::json& obj, const std::string& ptr,
                const std::string& owner, std::initializer_list<const char*> skip) const {
        // A local class cannot use the enclosing function's variables or its this pointer, so the
        // visitor is handed pointers to them. They need to last only for the visit call.
        struct Visitor : Fields {
            const Reader* reader;
            const nlohmann::json* obj;
            const std::string* ptr;
            std::set<std::string> seen;
            void Visit(const char* name, FieldValue v) override {
                // Noted before the lookup, as the set holds the declared names, whether or not the
                // file has them.
                seen.insert(name);
                auto it = obj->find(name);
                if (it != obj->end()) reader->Value(v, *it, PointerJoin(*ptr, name));
            }
        } visitor;
        visitor.reader = this;
        visitor.obj = &obj;
        visitor.ptr = &ptr;
        visit(object, visitor);
        // Catches misspelt keys: with a field "speed" on a component Mover, the key "sped" gives
        // "unknown field 'sped' of Mover".
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const std::string& key = it.key();
            bool skipped = false;
            // Skipping only silences the unknown-field report; if the object declares a field of
            // that name, the visit above has already read it.
            for (const char* s : skip) skipped = skipped || key == s;
            if (skipped || visitor.seen.count(key)) continue;
            Fail(PointerJoin(ptr, key), "unknown field '" + key + "'" + (owner.empty() ? "" : " of " + owner));
        }
    }

private:
    // Leaves *v alone unless the number fits an int exactly.
    void Int(int* v, const nlohmann::json& j, const std::string& ptr) const {
        if (j.is_number_integer()) {
            // The library also counts unsigned values as integers, so they are separated here.
            // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
            if (j.is_number_unsigned()) {
                auto u = j.get<uint64_t>();
                if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
                    *v = static_cast<int>(u);
                    return;
                }
            } else {
                auto s = j.get<int64_t>();
                if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()) {
                    *v = static_cast<int>(s);
                    return;
                }
            }
            return Fail(ptr, "whole number out of range");
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // 4.0 is accepted as 4, while 4.5 is not. The range is tested before the cast because
            // converting a double that does not fit an int is undefined.
            if (std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
                *v = static_cast<int>(d);
                return;
            }
        }
        WrongType(ptr, "a whole number", j);
    }

    // The value stored is the position in names, so their order must match the enum's values,
    // counted from 0: with names Off, On, the text "On" stores 1. The match is exact, including
    // case.
    void Enum(EnumView e, const nlohmann::json& j, const std::string& ptr) const {
        std::string options;
        for (size_t i = 0; i < e.names->size(); ++i) options += (i ? ", " : "") + std::string((*e.names)[i]);
        // The joined text is a temporary, but it lives until the end of this full expression, so
        // the pointer stays valid during the call.
        if (!j.is_string()) return WrongType(ptr, ("one of " + options).c_str(), j);
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < e.names->size(); ++i)
            if (s == (*e.names)[i]) {
                *e.value = static_cast<int>(i);
                return;
            }
        Fail(ptr, "unknown value '" + s + "' (one of " + options + ")");
    }

    // Reports the failure itself, so callers that get null just return and add no second problem.
    GameObject* FindObject(const std::string& path, const std::string& ptr) const {
        std::string error;
        GameObject* g = ResolveObjectPath(*ctx_.engine, path, ctx_.holder, ctx_.preferredRoots, error);
        if (!g) Fail(ptr, "unresolved reference: " + error);
        return g;
    }

    // r.set both tests and stores: it returns false when the target does not fit the field's type.
    // That lets this method offer candidates in turn without knowing the type itself.
    void Reference(RefView r, const nlohmann::json& j, const std::string& ptr) const {
        const std::string& want = ComponentTypeName(*r.target);
        if (j.is_null()) {
            r.set(r.ref, nullptr);
            return;
        }
        if (j.is_string()) {
            GameObject* g = FindObject(j.get<std::string>(), ptr);
            if (!g) return;
            // Settles fields that refer to an object; for a component field it fails and the
            // object's components are tried next.
            if (r.set(r.ref, g)) return;
            // A path given for a component reference means the first fitting component on that object.
            for (auto& c : g->components())
                if (r.set(r.ref, c.get())) return;
            return Fail(ptr, "unresolved reference: '" + j.get<std::string>() + "' has no " + want);
        }
        if (j.is_object()) {
            auto o = j.find("object");
            auto c = j.find("component");
            // The size test rejects extra keys, which would otherwise be ignored without a word.
            if (o == j.end() || !o->is_string() || c == j.end() || !c->is_string() || j.size() != 2)
                return Fail(ptr, "a component reference is {\"object\": path, \"component\": type}");
            GameObject* g = FindObject(o->get<std::string>(), PointerJoin(ptr, "object"));
            if (!g) return;
            const std::string type = c->get<std::string>();
            // The first component with the given type name decides: it is either stored or
            // reported as not fitting, and later ones of the same name are not tried.
            for (auto& comp : g->components()) {
                if (comp->typeName() != type) continue;
                if (r.set(r.ref, comp.get())) return;
                return Fail(PointerJoin(ptr, "component"), "unresolved reference: " + type + " is not a " + want);
            }
            return Fail(PointerJoin(ptr, "component"),
                        "unresolved reference: '" + o->get<std::string>() + "' has no component " + type);
        }
        WrongType(ptr, "an object path, {\"object\": path, \"component\": type} or null", j);
    }

    // A leading '@' selects a template from the content folder; other text is an object path. The
    // result holds either data or an object, not both, and keeps the text so that Instantiate can
    // name an object that was removed.
    void Template(TemplateRef* t, const nlohmann::json& j, const std::string& ptr) const {
        if (j.is_null()) {
            *t = TemplateRef{};
            return;
        }
        if (!j.is_string()) return WrongType(ptr, "\"@templates/name\", an object path or null", j);
        const std::string s = j.get<std::string>();
        if (!s.empty() && s.front() == '@') {
            std::string error;
            auto data = LoadTemplate(ctx_.engine->info().contentDir, s, error);
            // Returns before *t is assigned, so a failed load keeps the earlier template.
            if (!data) return Fail(ptr, "unresolved reference: " + error);
            *t = TemplateRef{data, nullptr, s};
            return;
        }
        GameObject* g = FindObject(s, ptr);
        if (g) *t = TemplateRef{nullptr, g, s};
    }

    // Text is a path and an object is a recipe; both go through the same loader, which gets the
    // recipe pointer only in the second case.
    void ReadAsset(AssetView a, const nlohmann::json& j, const std::string& ptr) const {
        if (j.is_null()) {
            a.set(a.asset, nullptr, "");
            return;
        }
        if (!j.is_string() && !j.is_object()) return WrongType(ptr, "an asset path, an inline recipe or null", j);
        std::string error;
        const bool inlineRecipe = j.is_object();
        // A recipe has no path, so this marker is stored in its place. The writer looks for a
        // recipe before it turns to the path.
        const std::string path = inlineRecipe ? "@inline" : j.get<std::string>();
        auto p = LoadAssetErased(*ctx_.engine, *a.type, path, inlineRecipe ? &j : nullptr, error);
        if (!p) return Fail(ptr, error);
        a.set(a.asset, std::move(p), path);
    }

    // A reference, not a copy: the context must outlive the Reader. Both entry functions use the
    // Reader within a single call.
    const FieldReadContext& ctx_;
};

}  // namespace

void ReadComponentFields(Component& c, const nlohmann::json& obj, const std::string& pointer,
                         const FieldReadContext& ctx, std::initializer_list<const char*> skip) {
    Reader reader(ctx);
    if (!obj.is_object()) return reader.WrongType(pointer, "an object", obj);
    // The lambda captures nothing, so it converts to the plain function pointer Struct takes. &c
    // goes in as a Component* and must be cast back to exactly that type, not to a derived one.
    reader.Struct(
        &c, [](void* o, Fields& f) { static_cast<Component*>(o)->fields(f); }, obj, pointer, c.typeName(), skip);
}

// The value handed in is written in place; pointer is the prefix for the location of each problem
// below it.
void ReadFieldValue(FieldValue value, const nlohmann::json& j, const std::string& pointer,
                    const FieldReadContext& ctx) {
    Reader(ctx).Value(value, j, pointer);
}

}  // namespace tg
