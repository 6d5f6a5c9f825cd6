#pragma once
// Component: something attached to a GameObject. Behaviour (behaviour.hpp) adds the enabled
// flag, routines and timed invocation. The lifecycle callbacks are documented in engine.hpp.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Collider2D;
struct Collision2D;

// Tells the engine in charge that what the scene shows may have changed (a transform, a colour,
// a text, an object switched on...): the renderer draws again only after such a mark.
void markSceneChanged();
// Assigns and marks the scene changed, when the value differs.
template <class T, class V>
void assignChanged(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    markSceneChanged();
}
// A public setting kept as a plain field that marks the scene changed when assigned a different
// value: `renderer->slotSize = {1, 2};` redraws by itself.
template <class T>
class Marked {
public:
    Marked() = default;
    Marked(T value) : value_(std::move(value)) {}
    Marked& operator=(T value) {
        assignChanged(value_, std::move(value));
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_{};
};

class Component : public Object, public std::enable_shared_from_this<Component> {
public:
    Component() = default;

    // The owner; throws once the component is destroyed.
    GameObject& gameObject() const;
    Handle<GameObject> gameObjectHandle() const;
    Transform& transform() const;
    RectTransform* rectTransform() const;  // null for objects without a rect
    std::string objectName() const override;
    bool hasOwner() const { return owner_ != nullptr; }

    // Behaviours override; plain components are always "enabled".
    virtual bool enabled() const { return true; }
    bool isActiveAndEnabled() const;

    template <class T = Component>
    Handle<T> self() const {
        auto p = std::dynamic_pointer_cast<T>(std::const_pointer_cast<Component>(shared_from_this()));
        return Handle<T>(std::move(p));
    }

    // Lookups starting from the owner (see GameObject).
    template <class T> Handle<T> getComponent() const;
    template <class T> Handle<T> getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<Handle<T>> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> Handle<T> getComponentInParent() const;

    // Lifecycle (engine.hpp has the order). Exceptions are caught and logged by the engine.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics contacts (engine/physics raises them).
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(const Handle<Collider2D>&) {}
    virtual void onTriggerStay2D(const Handle<Collider2D>&) {}
    virtual void onTriggerExit2D(const Handle<Collider2D>&) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;

    GameObject* owner_ = nullptr;  // cleared when destroyed
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran without a matching onDisable
    bool startQueued_ = false;
    bool destroying_ = false;  // onDestroy is running or has run
};

}  // namespace engine
