/*
 * Builds a tree of StateNodes from a running engine and, as a separate step, turns such a tree
 * into JSON text. DumpState hands one root node to the Write functions in a fixed order; each adds
 * its own keys and reads nothing another wrote. The registered sections then fill objects of their
 * own, and the log goes in last, after all of them have run. StateToJson needs no engine: it
 * passes a finished tree through the recursive ToJson.
 */
#include "platform/app/state_dump.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/log_tape.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/state_sections.h"
#include "platform/gui/gui_system.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_list.h"

namespace tg {
namespace {

// Floats are written at float precision, so 0.02 reads 0.02 and not 0.0199999995529.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

void Vec(StateNode& n, Vector3 v) {
    n.AppendValue(v.x);
    n.AppendValue(v.y);
    n.AppendValue(v.z);
}

void RectValue(StateNode& n, const Rect& r) {
    n.AppendValue(r.x);
    n.AppendValue(r.y);
    n.AppendValue(r.width);
    n.AppendValue(r.height);
}

void ColorValue(StateNode& n, const Color& c) {
    n.AppendValue(c.r);
    n.AppendValue(c.g);
    n.AppendValue(c.b);
    n.AppendValue(c.a);
}

void WriteClocks(Engine& engine, StateNode& out) {
    const TimeState& t = engine.time();
    out.Set("frame", t.frameCount);
    out.Set("time", t.time);
    out.Set("unscaledTime", t.unscaledTime);
    out.Set("timeScale", t.timeScale);
    out.Set("fixedDeltaTime", t.fixedDeltaTime);
}

void WriteScene(Engine& engine, StateNode& out) {
    StateNode& scene = out.Object("scene");
    const SceneList* list = InstalledSceneList(engine);
    const int index = engine.sceneIndex();
    scene.Set("list", list ? list->name : std::string());
    scene.Set("index", index);
    // An index outside the list gives an empty name instead of a read past the end: with three
    // scenes, -1 and 3 both do. The sign is tested before the cast, which would turn -1 into a
    // huge number.
    scene.Set("file", list && index >= 0 && static_cast<size_t>(index) < list->scenes.size() ? list->scenes[index]
                                                                                              : std::string());
    scene.Set("count", engine.sceneCount());
}

void WriteStore(Engine& engine, StateNode& out) {
    StateNode& store = out.Object("store");
    for (auto& [key, value] : engine.store().Snapshot()) {
        StateNode& entry = store.Object(key);
        // Anything that is not an int is taken for a string. A third type added to the store would
        // make std::get throw, so it needs a branch here and in StateHash.
        if (const int* i = std::get_if<int>(&value)) {
            entry.Set("type", "int");
            entry.Set("value", *i);
        } else {
            entry.Set("type", "string");
            entry.Set("value", std::get<std::string>(value));
        }
    }
}

// One pass fills two reports with different rules: the counts take active objects only, the tagged
// list takes inactive ones too. Two active objects and an inactive one, all named Rock and
// Untagged, give byName Rock 2, byTag Untagged 2 and no entry in tagged.
void WriteObjects(Engine& engine, StateNode& out) {
    std::map<std::string, int> byTag, byName;
    StateNode& tagged = out.Array("tagged");
    for (GameObject* o : engine.AllObjects()) {
        if (o->activeInHierarchy()) {
            ++byName[o->name()];
            ++byTag[o->tag()];
        }
        // Has to stay below the counting, or untagged objects would vanish from both byTag and
        // byName.
        if (o->tag() == "Untagged") continue;
        StateNode& t = tagged.Append();
        t.Set("name", o->name());
        t.Set("path", ObjectPath(*o));
        t.Set("tag", o->tag());
        Vec(t.Array("position"), o->transform()->position());
        t.Set("active", o->activeInHierarchy());
    }
    StateNode& counts = out.Object("objectCounts");
    StateNode& tags = counts.Object("byTag");
    for (auto& [tag, n] : byTag) tags.Set(tag, n);
    StateNode& names = counts.Object("byName");
    for (auto& [name, n] : byName) names.Set(name, n);
}

void WriteCameras(Engine& engine, StateNode& out) {
    StateNode& cameras = out.Array("cameras");
    const Camera* main = Camera::main(engine);
    for (Camera* c : Camera::allCameras(engine)) {
        StateNode& n = cameras.Append();
        n.Set("name", c->gameObject()->name());
        n.Set("path", ObjectPath(*c->gameObject()));
        n.Set("fieldOfView", c->fieldOfView);
        n.Set("depth", c->depth);
        n.Set("main", c == main);
        RectValue(n.Array("viewport"), c->rect);
        RectValue(n.Array("pixelRect"), c->pixelRect());
    }
    StateNode& listeners = out.Array("listeners");
    for (AudioListener* l : engine.FindObjectsOfType<AudioListener>()) {
        StateNode& n = listeners.Append();
        n.Set("name", l->gameObject()->name());
        n.Set("path", ObjectPath(*l->gameObject()));
        n.Set("enabled", l->enabled);
    }
}

// The switch has no default, so a compiler that checks enum switches can point out a widget
// without a name; until it gets one, it is written as Box.
const char* WidgetName(GuiWidget w) {
    switch (w) {
        case GuiWidget::Button: return "Button";
        case GuiWidget::Label: return "Label";
        case GuiWidget::Box: return "Box";
        case GuiWidget::Texture: return "Texture";
        case GuiWidget::VerticalSlider: return "VerticalSlider";
        case GuiWidget::TextArea: return "TextArea";
    }
    return "Box";
}

void WriteGui(Engine& engine, StateNode& out) {
    // Made before the check below, so the gui key is there even when there is no draw list.
    StateNode& gui = out.Array("gui");
    const GuiDrawList* list = LastGuiDrawList(engine);
    if (!list) return;
    for (const GuiDrawItem& item : list->items) {
        StateNode& n = gui.Append();
        n.Set("kind", WidgetName(item.widget));
        RectValue(n.Array("rect"), item.rect);
        n.Set("style", item.styleName);
        n.Set("skin", item.skinName);
        n.Set("styleIndex", item.styleIndex);
        n.Set("text", item.text);
        if (item.fontSize > 0) {
            n.Set("fontSize", item.fontSize);
            RectValue(n.Array("textRect"), item.textBounds);
        }
        n.Set("texture", item.texture ? item.texture->name : std::string());
        n.Set("depth", item.depth);
        ColorValue(n.Array("color"), item.color);
        n.Set("clicked", item.clicked);
        n.Set("hover", item.hover);
        n.Set("active", item.active);
        if (item.rotation != 0.0f) n.Set("rotation", item.rotation);
        if (item.widget == GuiWidget::VerticalSlider) n.Set("value", item.value);
    }
}

void WriteDelayedCalls(Engine& engine, StateNode& out) {
    StateNode& calls = out.Array("delayedCalls");
    for (const Engine::DelayedCallInfo& c : engine.PendingCalls()) {
        if (!c.target) continue;  // its component is gone; the call will be dropped
        StateNode& n = calls.Append();
        n.Set("object", ObjectPath(*c.target->gameObject()));
        n.Set("component", c.target->typeName());
        n.Set("method", c.method);
        n.Set("timeLeft", static_cast<float>(c.timeLeft));
        if (c.repeat > 0.0) n.Set("repeat", static_cast<float>(c.repeat));
    }
}

void WriteLog(StateNode& out) {
    StateNode& log = out.Array("log");
    const LogTape* tape = LogTape::current();
    if (!tape) return;
    for (const std::string& line : tape->lines()) log.AppendValue(line);
    // The count goes on the root, not into the log array, and only when lines were dropped, so a
    // missing key means none were.
    if (tape->dropped() > 0) out.Set("logDropped", static_cast<int64_t>(tape->dropped()));
}

Json ToJson(const StateNode& n) {
    switch (n.kind()) {
        case StateNode::Kind::Empty: return nullptr;
        case StateNode::Kind::Value:
            return std::visit(
                [](auto& v) -> Json {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
                    else if constexpr (std::is_same_v<T, double>) return Json(static_cast<float>(v));
                    else return Json(v);
                },
                n.value());
        case StateNode::Kind::Object: {
            Json j = Json::object();
            // The ordered map keeps keys as they are inserted, so the JSON follows the order of
            // items().
            for (auto& [k, child] : n.items()) j[k] = ToJson(child);
            return j;
        }
        case StateNode::Kind::Array: {
            Json j = Json::array();
            for (auto& [k, child] : n.items()) j.push_back(ToJson(child));
            return j;
        }
    }
    return nullptr;
}

}  // namespace

// Starts with the object's own name and puts each parent's in front: C, then B/C, then A/B/C.
// Siblings that share a name get the same path, so a path is no unique key.
std::string ObjectPath(const GameObject& obj) {
    std::string path = obj.name();
    for (Transform* p = obj.transform()->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

StateNode DumpState(Engine& engine) {
    StateNode out;
    out.Set("schema", 1);
    WriteClocks(engine, out);
    WriteScene(engine, out);
    WriteStore(engine, out);
    WriteObjects(engine, out);
    WriteCameras(engine, out);
    WriteGui(engine, out);
    WriteDelayedCalls(engine, out);
    // Sections are dumped whatever their use; only the hash filters on that. Their names share the
    // top level with the keys written above, so a new section needs a name that is not among them,
    // such as scene or gui.
    for (const StateSection& s : StateSections()) s.fill(engine, out.Object(s.name));
    WriteLog(out);
    return out;
}

// The compact form passes an indent of -1, for which the library writes no line breaks; those
// inside strings are escaped, so the result stays on one line.
std::string StateToJson(const StateNode& node, bool pretty) {
    // Text from the game may be any bytes: replace what is not UTF-8 instead of throwing.
    return ToJson(node).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tg
