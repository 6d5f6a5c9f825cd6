#include "engine/core/template.hpp"

#include <functional>

#include "engine/core/engine.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/transform.hpp"

namespace engine {

namespace {

Handle<GameObject> placed(const Template& tmpl, const Handle<GameObject>& parent,
                          const std::function<void(Transform&)>& place) {
    Engine& e = Engine::current();
    e.beginBatch();
    Handle<GameObject> root;
    guarded("instantiate " + tmpl.name, [&] {
        root = GameObject::create(tmpl.name + "(Clone)", parent, tmpl.ui);
        place(root->transform());
        if (!tmpl.activeRoot) root->setActive(false);
        if (tmpl.build) tmpl.build(*root);
    });
    e.endBatch();
    return root;
}

}  // namespace

Handle<GameObject> instantiate(const Template& tmpl, const Handle<GameObject>& parent) {
    return placed(tmpl, parent, [](Transform&) {});
}

Handle<GameObject> instantiate(const Template& tmpl, Vec3 position, const Handle<GameObject>& parent) {
    return placed(tmpl, parent, [&](Transform& t) { t.setPosition(position); });
}

Handle<GameObject> instantiate(const Template& tmpl, Vec3 position, float rotation, const Handle<GameObject>& parent) {
    return placed(tmpl, parent, [&](Transform& t) {
        t.setPosition(position);
        t.setRotation(rotation);
    });
}

Handle<GameObject> instantiate(const TemplateRef& tmpl, const Handle<GameObject>& parent) {
    if (!tmpl) {
        Log::error("instantiate: the template is not set");
        return {};
    }
    return instantiate(*tmpl, parent);
}

}  // namespace engine
