#include "platform/scene/template_tag.h"

#include "platform/core/engine.h"
#include "platform/scene/template_data.h"

namespace tg {

std::string TemplateTag(const Engine& engine, const TemplateRef& ref) {
    if (ref.object) return ref.object->tag();
    std::shared_ptr<const TemplateData> data = ref.data;
    // Templates that are instances of others take the innermost tag unless they set their own; the depth
    // limit stops a cycle (which the loader reports on its own).
    for (int depth = 0; data && depth < 16; ++depth) {
        const nlohmann::json& root = data->root;
        if (auto it = root.find("tag"); it != root.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
        auto inner = root.find("template");
        if (inner == root.end() || !inner->is_string()) break;
        std::string error;
        data = LoadTemplate(engine.info().contentDir, inner->get<std::string>(), error);
    }
    return "Untagged";
}

}  // namespace tg
