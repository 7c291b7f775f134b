#pragma once
// Field reflection: each component declares its fields once, in `void fields(Fields& f)`,
//     f("sensitivityX", sensitivityX);
//     f("FPSCamera", FPSCamera);
//     f.Enum("wrapMode", wrapMode, {"Once", "Loop", "PingPong", "ClampForever"});
// and that one declaration serves loading from JSON, copying (Instantiate) and inspection.
// Supported kinds: bool, int, float, std::string, Vector2/3/4, Quaternion (Euler degrees in files), Color,
// Rect, enums by name, std::vector of any supported kind, structs with their own fields(Fields&),
// Ref<GameObject>, Ref<T> to a component, TemplateRef, Asset<T>.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/asset.h"
#include "platform/scene/template_ref.h"

namespace tg {

class Fields;

// Type-erased views of the field kinds that are not plain values.
struct EnumView {
    int* value;  // enums are stored as their underlying int
    const std::vector<const char*>* names;
};
struct RefView {
    void* ref;                      // the Ref<T>
    const std::type_info* target;   // T
    Object* (*get)(void* ref);
    bool (*set)(void* ref, Object* target);  // false (and unchanged) if target is not a T
};
struct AssetView {
    void* asset;                    // the Asset<T>
    const std::type_info* type;     // T
    std::string* path;
    std::shared_ptr<void> (*get)(void* asset);
    void (*set)(void* asset, std::shared_ptr<void> value, std::string path);
};
struct StructView {
    void* object;
    void (*visit)(void* object, Fields& f);
};
struct ListView;

using FieldValue = std::variant<bool*, int*, float*, std::string*, Vector2*, Vector3*, Vector4*, Quaternion*,
                                Color*, Rect*, EnumView, RefView, AssetView, TemplateRef*, StructView, ListView>;

struct ListView {
    void* vec;
    size_t (*size)(void* vec);
    void (*resize)(void* vec, size_t n);
    FieldValue (*at)(void* vec, size_t i);
};

template <class T> FieldValue MakeFieldValue(T& v);

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsAsset : std::false_type {};
template <class T> struct IsAsset<Asset<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Elem = T; };
template <class T, class = void> struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(std::declval<T&>().fields(std::declval<Fields&>()))>> : std::true_type {};
}  // namespace detail

class Fields {
public:
    virtual ~Fields() = default;

    // The one entry point every visitor implements.
    virtual void Visit(const char* name, FieldValue value) = 0;

    template <class T> void operator()(const char* name, T& v) { Visit(name, MakeFieldValue(v)); }

    // Enums by name; the names list must outlive the call (use a static or a literal list).
    template <class E> void Enum(const char* name, E& e, std::initializer_list<const char*> names) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int), "enum fields must be int-sized enums");
        thread_local std::vector<const char*> list;
        list.assign(names.begin(), names.end());
        Visit(name, EnumView{reinterpret_cast<int*>(&e), &list});
    }
};

template <class T> FieldValue MakeFieldValue(T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                  std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> ||
                  std::is_same_v<T, Rect> || std::is_same_v<T, TemplateRef>) {
        return &v;
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        return RefView{&v, &typeid(Target),
                       [](void* r) -> Object* { return static_cast<Ref<Target>*>(r)->get(); },
                       [](void* r, Object* o) {
                           if (!o) {
                               *static_cast<Ref<Target>*>(r) = nullptr;
                               return true;
                           }
                           auto* t = dynamic_cast<Target*>(o);
                           if (!t) return false;
                           *static_cast<Ref<Target>*>(r) = t;
                           return true;
                       }};
    } else if constexpr (detail::IsAsset<T>::value) {
        using Target = typename detail::IsAsset<T>::Target;
        return AssetView{&v, &typeid(Target), &v.path,
                         [](void* a) -> std::shared_ptr<void> { return static_cast<Asset<Target>*>(a)->ptr; },
                         [](void* a, std::shared_ptr<void> p, std::string path) {
                             auto* asset = static_cast<Asset<Target>*>(a);
                             asset->ptr = std::static_pointer_cast<Target>(p);
                             asset->path = std::move(path);
                         }};
    } else if constexpr (detail::IsVector<T>::value) {
        using Elem = typename detail::IsVector<T>::Elem;
        return ListView{&v, [](void* p) { return static_cast<T*>(p)->size(); },
                        [](void* p, size_t n) { static_cast<T*>(p)->resize(n); },
                        [](void* p, size_t i) { return MakeFieldValue<Elem>((*static_cast<T*>(p))[i]); }};
    } else if constexpr (detail::HasFields<T>::value) {
        return StructView{&v, [](void* o, Fields& f) { static_cast<T*>(o)->fields(f); }};
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a field");
    }
}

}  // namespace tg
