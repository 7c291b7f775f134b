/*
 * Registers the line component, keeps each line in Instances<LineRenderer> from construction to
 * destruction, and gives access to its points by index.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/game_object.h"
#include "platform/render/instances.h"
#include "platform/scene/fields.h"
#include "platform/scene/registry.h"

namespace tg {

TG_REGISTER_COMPONENT(LineRenderer, "LineRenderer");

LineRenderer::LineRenderer() { Instances<LineRenderer>::Add(this); }
LineRenderer::~LineRenderer() { Instances<LineRenderer>::Remove(this); }

void LineRenderer::fields(Fields& f) {
    f("positions", positions);
    f("width", width);
    f("color", color);
    f("useWorldSpace", useWorldSpace);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0) return;
    // Setting index 5 in a list of 2 makes it 6 long; points 2 to 4 are value-initialised until
    // set.
    if (static_cast<size_t>(index) >= positions.size()) positions.resize(static_cast<size_t>(index) + 1);
    positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::WorldPosition(int index) const {
    // at() throws std::out_of_range past the end, and for a negative index too, which turns into a
    // huge size_t.
    Vector3 p = positions.at(static_cast<size_t>(index));
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

}  // namespace tg
