#pragma once
// GameObject: a node of the scene tree. Owns its components (the transform first) and its
// children, in order. Created through GameObject::create or a Template, destroyed through
// engine::destroy (deferred to the end of the frame).
#include <algorithm>
#include <cstdint>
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
        for (const CastHit& h : castHits(typeid(T), &castTo<T>))
            if (!h.component->destroyed()) return handleOf<T>(h);
        return {};
    }
    // First component of exactly type T.
    template <class T>
    Handle<T> getComponentExact() const {
        for (auto& c : components_) {
            const Component& component = *c;  // typeid of a plain reference: nothing evaluated twice
            if (typeid(component) == typeid(T) && !c->destroyed()) return Handle<T>(std::static_pointer_cast<T>(c));
        }
        return {};
    }
    template <class T>
    std::vector<Handle<T>> getComponents() const {
        std::vector<Handle<T>> out;
        for (const CastHit& h : castHits(typeid(T), &castTo<T>))
            if (!h.component->destroyed()) out.push_back(handleOf<T>(h));
        return out;
    }
    // Calls f(T&) for each live component of type T or derived, in component order, without
    // allocating. The matches are listed before the first call: components added meanwhile are
    // not visited. f must not destroy components at once (destroyImmediate).
    template <class T, class F>
    void forEachComponent(F&& f) const {
        visitHits<T>(castHits(typeid(T), &castTo<T>), f);
    }
    // The same for several types in one look-up: f (overloaded, or generic) gets each live
    // component that is one of T..., as each of them it is (in the order of T...), in component
    // order.
    template <class... T, class F>
    void forEachComponentOf(F&& f) const {
        visitHits<T...>(castHits(typeid(Kinds<T...>), &castToKinds<T...>), f);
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

    // Component lookups by type are cached per object: the matches of each type asked for,
    // found once by dynamic_cast and kept until the component list changes (an attach bumps
    // componentsVersion_; the engine's removal of a destroyed component changes the count).
    struct CastHit {
        std::uint32_t index;         // into components_
        std::uint32_t kind;          // which of the types asked for together (0 for one type)
        void* ptr;                   // the component as that type
        const Component* component;  // the same, for its state
    };
    struct CastRange {
        const CastHit* first = nullptr;
        const CastHit* last = nullptr;
        const CastHit* begin() const { return first; }
        const CastHit* end() const { return last; }
        std::size_t size() const { return static_cast<std::size_t>(last - first); }
        const CastHit& operator[](std::size_t i) const { return first[i]; }
    };
    using CastFn = void (*)(Component*, std::uint32_t index, std::vector<CastHit>& out);
    template <class T>
    static void* asPtr(T* p) {
        return const_cast<void*>(static_cast<const void*>(p));
    }
    template <class T>
    static void castTo(Component* c, std::uint32_t index, std::vector<CastHit>& out) {
        if (T* p = dynamic_cast<T*>(c)) out.push_back({index, 0, asPtr(p), c});
    }
    template <class...>
    struct Kinds {};  // the key of a look-up of several types
    template <class... T>
    static void castToKinds(Component* c, std::uint32_t index, std::vector<CastHit>& out) {
        std::uint32_t kind = 0;
        (
            [&] {
                if (T* p = dynamic_cast<T*>(c)) out.push_back({index, kind, asPtr(p), c});
                ++kind;
            }(),
            ...);
    }
    template <class... T, class F>
    static void callAs(const CastHit& h, F& f) {
        std::uint32_t kind = 0;
        ((h.kind == kind++ ? (f(*static_cast<T*>(h.ptr)), 0) : 0), ...);
    }
    // Lists the hits (the component list may change under f), then calls f on the live ones.
    template <class... T, class F>
    void visitHits(const CastRange hits, F& f) const {
        if (hits.size() == 1) {  // the common case: nothing to copy
            const CastHit h = hits[0];
            if (!h.component->destroyed()) callAs<T...>(h, f);
            return;
        }
        constexpr std::size_t kInline = 8;
        CastHit inlineMatches[kInline];
        std::vector<CastHit> heapMatches;
        CastHit* matches = inlineMatches;
        const std::size_t n = hits.size();
        if (n > kInline) {
            heapMatches.resize(n);
            matches = heapMatches.data();
        }
        std::copy(hits.begin(), hits.end(), matches);
        for (std::size_t i = 0; i < n; ++i)
            if (!matches[i].component->destroyed()) callAs<T...>(matches[i], f);
    }
    template <class T>
    Handle<T> handleOf(const CastHit& h) const {
        return Handle<T>(std::shared_ptr<T>(components_[h.index], static_cast<T*>(h.ptr)));
    }
    // The last two types asked for answer from the object itself (a lone hit kept inline), so
    // a walk over many objects touches one table less per object; the others from an
    // open-addressed table on the type_info's address.
    CastRange castHits(const std::type_info& type, CastFn cast) const {
        if (castVersion_ == componentsVersion_ && castCount_ == components_.size()) {
            for (const QuickEntry& q : castQuick_)
                if (q.type == &type) return q.range(castHitList_);
            if (!castEntries_.empty()) {
                const std::size_t mask = castEntries_.size() - 1;
                for (std::size_t i = slotOf(type) & mask;; i = (i + 1) & mask) {
                    const CastEntry& e = castEntries_[i];
                    if (e.type == &type) return remember(e);
                    if (!e.type) break;
                }
            }
        }
        return castHitsSlow(type, cast);
    }
    CastRange castHitsSlow(const std::type_info& type, CastFn cast) const;
    static std::size_t slotOf(const std::type_info& type) {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(&type) >> 4);
    }

    struct CastEntry {
        const std::type_info* type = nullptr;
        std::uint32_t first = 0, count = 0;  // into castHitList_
    };
    struct QuickEntry {
        const std::type_info* type = nullptr;
        std::uint32_t first = 0, count = 0;
        CastHit hit{};  // the hit when there is one
        CastRange range(const std::vector<CastHit>& list) const {
            if (count == 1) return {&hit, &hit + 1};
            return {list.data() + first, list.data() + first + count};
        }
    };
    CastRange remember(const CastEntry& e) const {
        QuickEntry& q = castQuick_[castQuickNext_];
        castQuickNext_ ^= 1;
        q = {e.type, e.first, e.count, e.count == 1 ? castHitList_[e.first] : CastHit{}};
        return q.range(castHitList_);
    }
    mutable QuickEntry castQuick_[2];
    mutable std::uint8_t castQuickNext_ = 0;
    mutable std::vector<CastEntry> castEntries_;  // a power of two long, at most half full
    mutable std::size_t castUsed_ = 0;
    mutable std::vector<CastHit> castHitList_;
    mutable std::size_t castCount_ = 0;  // components_.size() when the cache was filled
    mutable std::uint64_t castVersion_ = 0;
    std::uint64_t componentsVersion_ = 0;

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
