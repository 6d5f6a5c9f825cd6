#pragma once
// Delivery of interface events to handler interfaces on objects. A component receives events
// while it is active and enabled. Every call is guarded: a throw is logged and the rest go on.
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"

namespace engine::events {

// The enabled components of `go` implementing H, in component order.
template <class H>
std::vector<std::shared_ptr<Component>> handlersOn(const GameObject& go) {
    std::vector<std::shared_ptr<Component>> out;
    for (auto& c : go.components())
        if (dynamic_cast<H*>(c.get()) && !c->destroyed() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

template <class H>
bool canHandle(const GameObject& go) {
    for (auto& c : go.components())
        if (dynamic_cast<H*>(c.get()) && !c->destroyed() && c->isActiveAndEnabled()) return true;
    return false;
}

// Calls f(handler) on every H of `go`; true when there was one.
template <class H, class F>
bool execute(GameObject* go, F&& f) {
    if (!go || go->destroyed()) return false;
    auto handlers = handlersOn<H>(*go);
    for (auto& c : handlers) {
        if (c->destroyed()) continue;
        guarded("interface event handler", [&] { f(*dynamic_cast<H*>(c.get())); }, go->name());
    }
    return !handlers.empty();
}

// The first object from `start` upwards that has an H.
template <class H>
GameObject* handlerOf(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        if (!o->destroyed() && canHandle<H>(*o)) return o;
    return nullptr;
}

// Sends to the first object from `start` upwards that has an H; returns it (null when none).
template <class H, class F>
GameObject* executeHierarchy(GameObject* start, F&& f) {
    GameObject* target = handlerOf<H>(start);
    if (target) execute<H>(target, f);
    return target;
}

}  // namespace engine::events
