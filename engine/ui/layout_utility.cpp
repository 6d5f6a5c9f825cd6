/*
 * Resolves the min, preferred and flexible size of a rect by asking the enabled sources on its
 * object, with 0 when none of them has a value.
 */
#include "engine/ui/layout_utility.hpp"

#include <climits>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_element_source.hpp"

namespace engine::layout {
namespace {

// Example: values 30 and 50 at priority 0 give 50, and a value of 20 at priority 1 replaces that
// although it is smaller. Component order does not affect the result.
float property(const RectTransform& rect, const std::function<float(const LayoutElementSource&)>& get, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (auto& c : rect.gameObject().components()) {
        auto* src = dynamic_cast<const LayoutElementSource*>(c.get());
        if (!src || c->destroyed() || !c->isActiveAndEnabled()) continue;
        int priority = src->layoutPriority();
        if (priority < best) continue;
        float v = get(*src);
        // Tested before best is raised, so a LayoutElement that leaves this size open at priority
        // 1 does not shut out a value at priority 0.
        if (v < 0) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float minSize(const RectTransform& rect, int axis) {
    return axis == 0 ? property(rect, [](auto& e) { return e.minWidth(); }, 0)
                     : property(rect, [](auto& e) { return e.minHeight(); }, 0);
}

float preferredSize(const RectTransform& rect, int axis) {
    float pref = axis == 0 ? property(rect, [](auto& e) { return e.preferredWidth(); }, 0)
                           : property(rect, [](auto& e) { return e.preferredHeight(); }, 0);
    // A preferred size of 60 with a min of 100 yields 100.
    return std::max(minSize(rect, axis), pref);
}

float flexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? property(rect, [](auto& e) { return e.flexibleWidth(); }, 0)
                     : property(rect, [](auto& e) { return e.flexibleHeight(); }, 0);
}

bool ignoresLayout(const GameObject& go) {
    bool ignored = false;
    go.forEachComponent<LayoutElement>([&](const LayoutElement& e) {
        if (e.isActiveAndEnabled() && e.ignoreLayout()) ignored = true;
    });
    return ignored;
}

}  // namespace engine::layout
