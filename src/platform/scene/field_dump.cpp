/*
 * Turns a component or an object's subtree into text by way of the scene JSON writers, with sparse
 * off so that default values appear too.
 */
#include "platform/scene/field_dump.h"

#include "platform/scene/json_field_writer.h"

namespace tg {

std::string DumpFields(Component& c) {
    nlohmann::json j = WriteComponentJson(c, /*sparse*/ false);
    std::string out = "type: " + c.typeName() + "\n";
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type") out += it.key() + ": " + it.value().dump() + "\n";
    return out;
}

std::string DumpObject(GameObject& obj) { return WriteObjectJson(obj, /*sparse*/ false).dump(2); }

}  // namespace tg
