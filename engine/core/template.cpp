/*
 * Opens an engine batch, creates the root and runs the template's builder on it in a guarded call,
 * then closes the batch; the form taking a shared template only rejects null and forwards.
 */
#include "engine/core/template.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/transform.hpp"

namespace engine {

Handle<GameObject> instantiate(const Template& tmpl, const Handle<GameObject>& parent) {
    Engine& e = Engine::current();
    e.beginBatch();
    Handle<GameObject> root;
    guarded("instantiate " + tmpl.name, [&] {
        root = GameObject::create(tmpl.name + "(Clone)", parent, tmpl.ui);
        // Set before the builder runs, so a builder that changes the active flag has the last
        // word.
        if (!tmpl.activeRoot) root->setActive(false);
        if (tmpl.build) tmpl.build(*root);
    });
    e.endBatch();
    return root;
}

Handle<GameObject> instantiate(const Template& tmpl, Vec3 position, const Handle<GameObject>& parent) {
    Engine& e = Engine::current();
    e.beginBatch();
    Handle<GameObject> root;
    guarded("instantiate " + tmpl.name, [&] {
        root = GameObject::create(tmpl.name + "(Clone)", parent, tmpl.ui);
        // World space, converted through the parent, and set before the builder so that it can
        // read the root's place.
        root->transform().setPosition(position);
        if (!tmpl.activeRoot) root->setActive(false);
        if (tmpl.build) tmpl.build(*root);
    });
    e.endBatch();
    return root;
}

Handle<GameObject> instantiate(const TemplateRef& tmpl, const Handle<GameObject>& parent) {
    if (!tmpl) {
        Log::error("instantiate: the template is not set");
        return {};
    }
    return instantiate(*tmpl, parent);
}

}  // namespace engine
