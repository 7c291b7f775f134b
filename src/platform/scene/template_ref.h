#pragma once
// TemplateRef: what Instantiate copies. Either an object template read from a file (`@templates/deer`) or an
// object in the scene (copied with its children, like a template). Empty when unset.
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tg {

struct TemplateData;  // parsed template (scene module)

struct TemplateRef {
    std::shared_ptr<const TemplateData> data;  // a template from a file
    Ref<GameObject> object;                     // or a scene object
    std::string path;                           // as written ("@templates/deer"), for messages

    explicit operator bool() const { return data || object; }
};

}  // namespace tg
