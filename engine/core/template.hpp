#pragma once
// Template: a builder of an object tree. Instantiating creates the root named "NAME(Clone)",
// runs the builder on it, places it as the last child of a parent (or at a root), and only
// then wakes the whole tree.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace engine {

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    bool ui = false;           // root gets a RectTransform
    bool activeRoot = true;    // the root's own active flag
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef makeTemplate(std::string name, std::function<void(GameObject&)> build, bool ui = false) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build), ui, true});
}

Handle<GameObject> instantiate(const Template& tmpl, const Handle<GameObject>& parent = {});
Handle<GameObject> instantiate(const Template& tmpl, Vec3 position, const Handle<GameObject>& parent = {});
// At a world position and a world rotation (degrees around z), whatever the parent's rotation.
Handle<GameObject> instantiate(const Template& tmpl, Vec3 position, float rotation, const Handle<GameObject>& parent);
// Null-safe form for template fields that a scene may leave empty (logs an error).
Handle<GameObject> instantiate(const TemplateRef& tmpl, const Handle<GameObject>& parent = {});

}  // namespace engine
