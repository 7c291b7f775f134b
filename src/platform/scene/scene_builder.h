#pragma once
// Platform-internal: builds scene objects from JSON (scene files and templates) in two passes. Build()
// makes every object and component (expanding templates and their overrides); ResolveFields() then sets
// the fields, when every object a reference may name exists. Call both inside one construction batch so
// no Awake runs before its fields are set. Every fault is one problem; what can be built is built.
//
// Object keys: name, tag, layer, active, position, rotation (Euler degrees), scale, components, children.
// A template instance: "template": "@templates/x", plus any of name, tag, layer, active, position,
// rotation, scale (applied to the copy's root), components and children (added to it), and "overrides":
// {object keys..., "components": {"Type": {field: value}}, "children": {"ChildName": {overrides...}},
//  "addComponents": [components], "addChildren": [objects]}. Additions are made after every override of the
// instance, so overrides reach only what the template holds, whatever order the keys come in.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/scene/scene_problem.h"
#include "platform/scene/template_data.h"

namespace tg {

class SceneBuilder {
public:
    // preferOwnRoots: absolute paths look among the objects built here first (scene loads); templates
    // instantiated at run time leave it off, so "/Player" means the scene's Player.
    SceneBuilder(Engine& engine, std::vector<SceneProblem>& problems, bool preferOwnRoots);

    // Builds one object (and its subtree) under `parent`; nullptr if nothing could be built.
    GameObject* Build(const nlohmann::json& obj, const std::string& file, const std::string& pointer,
                      Transform* parent);
    // Builds a template's object.
    GameObject* BuildTemplate(std::shared_ptr<const TemplateData> data, Transform* parent);
    // Sets every pending component's fields.
    void ResolveFields();

    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    struct Pending {
        Ref<Component> component;
        const nlohmann::json* fields;
        std::string file, pointer;
        Ref<GameObject> holder;
    };
    // An "addComponents" or "addChildren" list found in an instance's overrides, made once they are applied.
    struct Addition {
        Ref<GameObject> to;
        const nlohmann::json* list;
        std::string file, pointer;
        bool children;
    };

    void Fail(const std::string& file, const std::string& pointer, std::string message);
    bool CheckKeys(const nlohmann::json& obj, const std::string& file, const std::string& pointer,
                   std::initializer_list<const char*> allowed);
    GameObject* BuildInstance(const nlohmann::json& obj, const std::string& file, const std::string& pointer,
                              Transform* parent);
    GameObject* Expand(std::shared_ptr<const TemplateData> data, const std::string& file,
                       const std::string& pointer, Transform* parent);
    void ApplyObjectKeys(GameObject* g, const nlohmann::json& obj, const std::string& file,
                         const std::string& pointer);
    void AddComponents(GameObject* g, const nlohmann::json& list, const std::string& file,
                       const std::string& pointer);
    void AddChildren(GameObject* g, const nlohmann::json& list, const std::string& file, const std::string& pointer);
    void ApplyOverrides(GameObject* g, const nlohmann::json& o, const std::string& file, const std::string& pointer,
                        std::vector<Addition>& additions);
    void ApplyEnabled(Component* c, const nlohmann::json& obj, const std::string& file, const std::string& pointer);

    Engine& engine_;
    std::vector<SceneProblem>& problems_;
    bool preferOwnRoots_;
    std::vector<GameObject*> roots_;
    std::vector<Pending> pending_;
    std::vector<std::string> templateStack_;
    std::vector<std::shared_ptr<const TemplateData>> keepAlive_;  // pending fields point into these
    int depth_ = 0;
    int created_ = 0;           // objects made by this builder
    bool capReported_ = false;
};

}  // namespace tg
