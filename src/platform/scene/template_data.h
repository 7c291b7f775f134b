#pragma once
// Platform-internal: a template file, parsed once and shared by every TemplateRef that names it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/template_ref.h"

namespace tg {

class Engine;

struct TemplateData {
    std::string path;     // as referenced: "@templates/deer"
    std::string file;     // for messages: "templates/deer.json" (under the content folder)
    nlohmann::json root;  // the template's object
    // Problems building it are reported on the first Instantiate only, not on every copy.
    mutable bool reported = false;
};

// The parsed template `ref` ("@templates/deer" -> <content>/templates/deer.json), from the cache while the
// file is unchanged. The file is looked at again only on its first use after RecheckTemplatesOnNextUse. nullptr with `error` (naming the template, its file and, for bad JSON, line and column)
// on a missing or bad file. Main thread, any phase.
std::shared_ptr<const TemplateData> LoadTemplate(const std::string& contentDir, const std::string& ref,
                                                 std::string& error);

// Forgets every parsed template (TemplateRefs keep theirs alive).
void ClearTemplateCache();

// Starts a new check round: each cached template's file is looked at again on its next use, and read anew
// if it changed. Every scene load starts one, so an edited template shows from the next load on.
void RecheckTemplatesOnNextUse();

}  // namespace tg
