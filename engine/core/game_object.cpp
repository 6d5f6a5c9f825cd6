#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"

namespace engine {

// The transform goes straight into slot 0 without attach(), so the engine gets no componentAdded
// call for it. transform() and rectTransform() rely on that slot.
GameObject::GameObject(PrivateTag, std::string name, bool ui) : name_(std::move(name)) {
    std::shared_ptr<Component> t;
    if (ui)
        t = std::make_shared<RectTransform>();
    else
        t = std::make_shared<Transform>();
    t->owner_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    for (auto& c : components_)
        if (c && c->owner_ == this) c->owner_ = nullptr;
    // A child kept by a handle outlives this object: it must not point back here.
    for (auto& ch : children_)
        if (ch && ch->parent_ == this) ch->parent_ = nullptr;
}

// An object created under an inactive parent starts inactive in the hierarchy and gets no
// onActivated here. The local shared pointer keeps it alive through whatever onActivated runs.
Handle<GameObject> GameObject::create(const std::string& name, const Handle<GameObject>& parent, bool ui) {
    Engine& e = Engine::current();
    auto go = std::make_shared<GameObject>(PrivateTag{}, name, ui);
    if (parent) {
        GameObject& p = *parent;
        go->parent_ = &p;
        go->scene_ = p.scene_;
        p.children_.push_back(go);
        go->activeInHierarchy_ = p.activeInHierarchy_ && go->activeSelf_;
    } else {
        e.activeScene().addRoot(go);
        go->activeInHierarchy_ = go->activeSelf_;
    }
    if (go->activeInHierarchy_) e.onActivated(*go);
    return Handle<GameObject>(go);
}

Transform& GameObject::transform() const { return static_cast<Transform&>(*components_.front()); }

RectTransform* GameObject::rectTransform() const {
    Component* t = components_.front().get();
    // The two exact types answer without a dynamic_cast.
    const std::type_info& type = typeid(*t);
    // Comparing addresses can miss when a type has several type_info copies; the dynamic_cast at
    // the end then still gives the right answer.
    if (&type == &typeid(RectTransform)) return static_cast<RectTransform*>(t);
    if (&type == &typeid(Transform)) return nullptr;
    return dynamic_cast<RectTransform*>(t);
}

Handle<GameObject> GameObject::parentHandle() const { return parent_ ? parent_->handle() : Handle<GameObject>(); }

Handle<GameObject> GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return {};
    return Handle<GameObject>(children_[static_cast<std::size_t>(index)]);
}

// Walks one name per slash: "Panel/Button" first looks for "Panel", moves start to 6, then returns
// the child "Button". The first undestroyed match is taken at each level with no backtracking, so
// a second "Panel" is not searched. Inactive children are found too.
Handle<GameObject> GameObject::find(const std::string& path) const {
    const GameObject* at = this;
    std::size_t start = 0;
    while (at) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (!c->destroyed() && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return {};
        if (slash == std::string::npos) return const_cast<GameObject*>(next)->handle();
        at = next;
        start = slash + 1;
    }
    return {};
}

// Strict: an object is not its own child, which is why setParent tests for itself separately.
bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::setParent(const Handle<GameObject>& newParent, bool worldPositionStays) {
    requireAlive();
    GameObject* np = newParent ? newParent.get() : nullptr;
    if (np == parent_) return;
    if (np && (np == this || np->isChildOf(*this))) {
        Log::error("cannot parent an object under itself", name_);
        return;
    }
    Vec3 world = transform().position();
    auto self = shared_from_this();
    if (parent_)
        parent_->detachChild(this);
    else if (scene_)
        scene_->removeRoot(this);
    Engine& e = Engine::current();
    if (np) {
        parent_ = np;
        np->children_.push_back(self);
        setSceneOfTree(np->scene_);
    } else {
        // A root again, in the scene it was in (a child of a kept object stays kept).
        parent_ = nullptr;
        Scene& target = persistent_ ? e.persistentScene() : scene_ ? *scene_ : e.activeScene();
        target.addRoot(self);
        setSceneOfTree(&target);
    }
    if (worldPositionStays) transform().setPosition(world);
    markSceneChanged();
    bool before = activeInHierarchy_;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (before != activeInHierarchy_) {
        if (activeInHierarchy_)
            e.onActivated(*this);
        else
            e.onDeactivated(*this);
    }
}

// Yields 0 both for the first sibling and for an object not found in its list.
int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    const auto was = it - list.begin();
    auto self = *it;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
    if (index != was) markSceneChanged();
}

void GameObject::setActive(bool on) {
    requireAlive();
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    markSceneChanged();
    bool before = activeInHierarchy_;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (before == activeInHierarchy_) return;
    if (activeInHierarchy_)
        Engine::current().onActivated(*this);
    else
        Engine::current().onDeactivated(*this);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) c->updateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(c);
    // Raised before the engine is told, so a lookup made during the wake already finds the new
    // component.
    ++componentsVersion_;
    Engine::current().componentAdded(*c);
}

GameObject::CastRange GameObject::castHitsSlow(const std::type_info& type, CastFn cast) const {
    if (castVersion_ != componentsVersion_ || castCount_ != components_.size()) {
        std::fill(castEntries_.begin(), castEntries_.end(), CastEntry{});
        for (QuickEntry& q : castQuick_) q = {};
        castUsed_ = 0;
        castHitList_.clear();
        castVersion_ = componentsVersion_;
        castCount_ = components_.size();
    }
    auto insert = [this](const CastEntry& entry) {
        const std::size_t mask = castEntries_.size() - 1;
        std::size_t i = slotOf(*entry.type) & mask;
        while (castEntries_[i].type) i = (i + 1) & mask;
        castEntries_[i] = entry;
    };
    // By address: a type seen through two type_info copies only gets two entries.
    const std::size_t mask = castEntries_.empty() ? 0 : castEntries_.size() - 1;
    // Linear probing: an empty slot means the type is not cached yet. The table stays at most half
    // full, so the probe always ends.
    for (std::size_t i = slotOf(type) & mask; !castEntries_.empty(); i = (i + 1) & mask) {
        const CastEntry& e = castEntries_[i];
        if (e.type == &type) return remember(e);
        if (!e.type) break;
    }
    // Grows before the insert: with 8 slots the fifth type gives 10 > 8 and doubles the table to
    // 16. Entries are reinserted because their slots depend on the mask.
    if ((castUsed_ + 1) * 2 > castEntries_.size()) {
        std::vector<CastEntry> old = std::move(castEntries_);
        castEntries_.assign(std::max<std::size_t>(8, old.size() * 2), CastEntry{});
        for (const CastEntry& e : old)
            if (e.type) insert(e);
    }
    // Each type owns a contiguous range of the shared hit list. A type without hits is stored with
    // count 0, so repeated misses skip the casts too.
    const auto first = static_cast<std::uint32_t>(castHitList_.size());
    for (std::size_t i = 0; i < components_.size(); ++i) cast(components_[i].get(), static_cast<std::uint32_t>(i), castHitList_);
    const auto count = static_cast<std::uint32_t>(castHitList_.size() - first);
    const CastEntry entry{&type, first, count};
    insert(entry);
    ++castUsed_;
    return remember(entry);
}

void GameObject::setSceneOfTree(Scene* scene) {
    visit(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = scene;
        return true;
    });
}

// Leaves the child's parent_ untouched; the caller must set it and hold its own shared pointer.
void GameObject::detachChild(GameObject* child) {
    std::erase_if(children_, [&](auto& p) { return p.get() == child; });
}

}  // namespace engine
