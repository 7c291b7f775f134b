/*
 * Gathers the live rim lights into one sorted array and finds, for a transform, the colour that
 * applies; Of searches that order, so Collect must run first, and a pointer it returned holds only
 * until the next Collect.
 */
#include "platform/render/rim_lights.h"

#include <algorithm>
#include <functional>

#include "platform/core/game_object.h"
#include "platform/render/ground_cues.h"
#include "platform/render/instances.h"

namespace tg {

void RimLights::Collect(const Engine& engine) {
    rims_.clear();
    Instances<RimLight>::ForEachLive(engine, [&](RimLight* r) {
        rims_.push_back({r->transform(), r->color * r->strength, rims_.size()});
    });
    std::sort(rims_.begin(), rims_.end(), [](const Rim& a, const Rim& b) {
        // The tie-break on order lets Of take the last entry of an equal-root run; std::sort alone
        // gives equal elements no fixed order.
        return a.root != b.root ? std::less<const Transform*>()(a.root, b.root) : a.order < b.order;
    });
}

const Color* RimLights::Of(const Transform* t) const {
    auto before = [](const Rim& r, const Transform* x) { return std::less<const Transform*>()(r.root, x); };
    for (; t; t = t->parent()) {
        auto it = std::lower_bound(rims_.begin(), rims_.end(), t, before);
        if (it == rims_.end() || it->root != t) continue;
        while (it + 1 != rims_.end() && (it + 1)->root == t) ++it;
        return &it->color;
    }
    return nullptr;
}

}  // namespace tg
