#pragma once
// GameObject: a node of the scene tree. Owns its components (the transform first) and its
// children, in order. Created through GameObject::create or a Template, destroyed through
// engine::destroy (deferred to the end of the frame).
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Scene;
class Transform;
class RectTransform;

class GameObject : public Object, public std::enable_shared_from_this<GameObject> {
public:
    struct PrivateTag {};
    GameObject(PrivateTag, std::string name, bool ui);
    ~GameObject() override;

    // New object: a root of the active scene, or the last child of `parent`.
    // `ui` gives it a RectTransform instead of a plain Transform.
    static Handle<GameObject> create(const std::string& name, const Handle<GameObject>& parent = {}, bool ui = false);
    static Handle<GameObject> createUI(const std::string& name, const Handle<GameObject>& parent = {}) {
        return create(name, parent, true);
    }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::string objectName() const override { return name_; }
    Handle<GameObject> handle() { return Handle<GameObject>(shared_from_this()); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() const;
    RectTransform* rectTransform() const;
    Scene* scene() const { return scene_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    Handle<GameObject> parentHandle() const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Handle<GameObject> child(int index) const;  // empty when out of range
    // Child by name, or by "a/b/c" path; empty when missing.
    Handle<GameObject> find(const std::string& path) const;
    void setParent(const Handle<GameObject>& parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const GameObject& ancestor) const;

    // Components.
    template <class T, class... A>
    Handle<T> addComponent(A&&... args) {
        requireAlive();
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        attach(c);
        return Handle<T>(std::move(c));
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // First component of type T or derived (interfaces too), in component order.
    template <class T>
    Handle<T> getComponent() const {
        for (auto& c : components_)
            if (auto p = std::dynamic_pointer_cast<T>(c); p && !c->destroyed()) return Handle<T>(p);
        return {};
    }
    // First component of exactly type T.
    template <class T>
    Handle<T> getComponentExact() const {
        for (auto& c : components_)
            if (typeid(*c) == typeid(T) && !c->destroyed()) return Handle<T>(std::static_pointer_cast<T>(c));
        return {};
    }
    template <class T>
    std::vector<Handle<T>> getComponents() const {
        std::vector<Handle<T>> out;
        for (auto& c : components_)
            if (auto p = std::dynamic_pointer_cast<T>(c); p && !c->destroyed()) out.emplace_back(p);
        return out;
    }
    template <class T>
    Handle<T> getOrAddComponent() {
        if (auto h = getComponent<T>()) return h;
        return addComponent<T>();
    }
    // Depth first, own object first; inactive objects only when asked.
    template <class T>
    Handle<T> getComponentInChildren(bool includeInactive = false) const {
        Handle<T> found;
        visit(includeInactive, [&](const GameObject& go) {
            found = go.getComponent<T>();
            return !found.isSet();
        });
        return found;
    }
    template <class T>
    std::vector<Handle<T>> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Handle<T>> out;
        visit(includeInactive, [&](const GameObject& go) {
            for (auto& h : go.getComponents<T>()) out.push_back(h);
            return true;
        });
        return out;
    }
    // Own object, then each parent in turn.
    template <class T>
    Handle<T> getComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent_)
            if (auto h = go->getComponent<T>()) return h;
        return {};
    }

    // Walks this object and its descendants depth first; f returns false to stop.
    template <class F>
    bool visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!f(*this)) return false;
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->visit(includeInactive, f)) return false;
        return true;
    }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    void attach(std::shared_ptr<Component> c);
    void detachChild(GameObject* child);
    void updateActiveInHierarchy(bool parentActive);
    void setSceneOfTree(Scene* scene);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroying_ = false;  // its destroy is under way
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

using GameObjectHandle = Handle<GameObject>;

template <class T> Handle<T> Component::getComponent() const { return gameObject().getComponent<T>(); }
template <class T> Handle<T> Component::getComponentInChildren(bool inc) const { return gameObject().getComponentInChildren<T>(inc); }
template <class T> std::vector<Handle<T>> Component::getComponentsInChildren(bool inc) const { return gameObject().getComponentsInChildren<T>(inc); }
template <class T> Handle<T> Component::getComponentInParent() const { return gameObject().getComponentInParent<T>(); }

}  // namespace engine
