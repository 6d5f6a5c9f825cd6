/*
 * Works out what the enabled canvas groups on an object and above it add up to. The three queries
 * share one upward climb and differ in what they combine and when they stop.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/core/game_object.hpp"

namespace engine {
namespace {

// Visits the enabled groups from `go` upwards until one ignores its parents; f returns false to stop.
template <class F>
void forGroups(const GameObject& go, F&& f) {
    for (const GameObject* o = &go; o; o = o->parent()) {
        bool stop = false, done = false;
        o->forEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
            // The component visit can't be broken off, so done skips the object's remaining
            // groups. By contrast, stop lets them count and ends the climb after this object.
            if (done || !g.enabled()) return;
            if (!f(g)) {
                done = true;
                return;
            }
            stop = stop || g.ignoreParentGroups();
        });
        if (done || stop) return;
    }
}

}  // namespace

float CanvasGroup::alphaFor(const GameObject& go) {
    float a = 1;
    forGroups(go, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::interactionAllowed(const GameObject& go) {
    bool ok = true;
    forGroups(go, [&](const CanvasGroup& g) {
        // The first group that says no settles the answer and ends the climb; with no groups the
        // answer is yes.
        ok = g.interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::raycastsAllowed(const GameObject& go) {
    bool ok = true;
    forGroups(go, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace engine
