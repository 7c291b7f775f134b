#pragma once
// The tag a copy of a template gets, without making one: the template root's "tag", following templates
// that are instances of other templates; a scene object's own tag; "Untagged" when none is set or the
// template is empty. Main thread, any phase.
#include <string>

#include "platform/scene/template_ref.h"

namespace tg {

class Engine;

std::string TemplateTag(const Engine& engine, const TemplateRef& ref);

}  // namespace tg
