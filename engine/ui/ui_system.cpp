/*
 * Collects layout changes and carries them out together before drawing. markLayoutForRebuild()
 * climbs from a changed rect to the object whose layout must be redone and queues it;
 * prepareFrame() fits the canvases, then rebuildLayouts() empties the queue, outermost roots
 * first. Each rebuild sizes and places the horizontal axis before the vertical one. Components are
 * held by weak pointers, so registration does not keep them alive.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/guard.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_controller.hpp"
#include "engine/ui/layout_element_source.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine {
namespace {

bool hasActiveLayoutGroup(const GameObject& go) {
    bool active = false;
    go.forEachComponent<LayoutGroup>([&](const LayoutGroup& g) {
        if (g.isActiveAndEnabled()) active = true;
    });
    return active;
}

bool hasActiveController(const GameObject& go) {
    for (auto& c : go.components())
        if (dynamic_cast<const LayoutController*>(c.get()) && !c->destroyed() && c->isActiveAndEnabled()) return true;
    return false;
}

int depthOf(const GameObject& go) {
    int d = 0;
    for (const GameObject* p = go.parent(); p; p = p->parent()) ++d;
    return d;
}

template <class T>
std::vector<T*> enabledOf(const GameObject& go) {
    std::vector<T*> out;
    for (auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed() && c->isActiveAndEnabled()) out.push_back(t);
    return out;
}

// Sizes, children first: a parent's sizes depend on its children's.
template <class F>
void calculate(GameObject& go, F&& pass) {
    auto sources = enabledOf<LayoutElementSource>(go);
    if (sources.empty() && !go.getComponent<LayoutGroup>()) return;  // nothing lays this subtree out from here
    // Children run before this object's own sources, which may read their results.
    for (auto& child : go.children()) calculate(*child, pass);
    for (auto* s : sources) pass(*s);
}

// Placement, parents first: children are placed in their parent's final rect.
template <class F>
void control(GameObject& go, F&& pass) {
    auto controllers = enabledOf<LayoutController>(go);
    // An object without an enabled controller ends the walk; layouts further down need their own
    // mark.
    if (controllers.empty()) return;
    // Controllers that size their own rect go first, since the others place children inside it.
    for (auto* c : controllers)
        if (c->controlsSelf()) pass(*c);
    for (auto* c : controllers)
        if (!c->controlsSelf()) pass(*c);
    for (auto& child : go.children()) control(*child, pass);
}

// A destroyed component can still be held by someone, so an unexpired pointer alone does not prove
// it usable.
void dropDead(std::vector<std::weak_ptr<Component>>& v) {
    std::erase_if(v, [](const std::weak_ptr<Component>& w) {
        auto p = w.lock();
        return !p || p->destroyed();
    });
}

}  // namespace

UISystem& UISystem::get() {
    Engine& e = Engine::current();
    if (auto* s = e.findService<UISystem>()) return *s;
    return e.emplaceService<UISystem>();
}

void UISystem::markLayoutForRebuild(RectTransform& rect) {
    if (!rect.hasOwner()) return;
    GameObject* root = &rect.gameObject();
    // Climbs only through an unbroken chain of active groups: for a label in a row in a column in
    // a plain panel, the column becomes the root.
    for (GameObject* p = root->parent(); p && hasActiveLayoutGroup(*p); p = p->parent()) root = p;
    // With no group above and no controller of its own, nothing would place this rect, so nothing
    // is queued.
    if (root == &rect.gameObject() && !hasActiveController(*root)) return;
    if (auto* rt = root->rectTransform()) get().markRoot(*rt);
}

void UISystem::markRoot(RectTransform& root) {
    if (rebuilding_) return;  // placing children must not schedule more work
    // A root marked several times is queued once.
    for (auto& w : dirtyRoots_)
        if (w.lock().get() == &root) return;
    dirtyRoots_.push_back(root.weak_from_this());
}

void UISystem::prepareFrame() {
    dropDead(canvases_);
    // Fitting comes before the rebuild because it can change the rects that layouts work from. The
    // copy keeps the loop valid if canvases register or unregister meanwhile.
    for (auto& w : std::vector(canvases_))
        if (auto c = std::static_pointer_cast<Canvas>(w.lock()); c && c->isActiveAndEnabled())
            guarded("canvas fit", [&] { c->fitToView(); });
    rebuildLayouts();
}

void UISystem::rebuildLayouts() {
    dropDead(groups_);
    for (auto& w : std::vector(groups_)) {
        auto g = std::static_pointer_cast<LayoutGroup>(w.lock());
        if (g && g->isActiveAndEnabled() && g->layoutChanged()) g->setDirty();
    }
    if (dirtyRoots_.empty()) return;
    // Strong pointers keep the roots alive through the rebuild; those destroyed or without an
    // owner are left out.
    std::vector<std::shared_ptr<RectTransform>> roots;
    for (auto& w : dirtyRoots_)
        if (auto p = std::static_pointer_cast<RectTransform>(w.lock()); p && !p->destroyed() && p->hasOwner())
            roots.push_back(p);
    dirtyRoots_.clear();
    // Outer roots first, as they may resize the rects that inner roots fill; equal depths keep the
    // order they were marked in.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) {
        return depthOf(a->gameObject()) < depthOf(b->gameObject());
    });
    rebuilding_ = true;
    for (auto& r : roots) guarded("layout rebuild", [&] { rebuild(*r); }, r->objectName());
    rebuilding_ = false;
    // Recorded after the rebuild, so the changes it made itself are not taken for new ones next
    // time.
    for (auto& w : groups_)
        if (auto g = std::static_pointer_cast<LayoutGroup>(w.lock())) g->rememberLayoutState();
}

// The order of the four walks matters: heights can depend on final widths, as with wrapped text,
// so the horizontal axis is placed before vertical sizes are calculated.
void UISystem::rebuild(RectTransform& root) {
    GameObject& go = root.gameObject();
    if (!go.activeInHierarchy()) return;
    calculate(go, [](LayoutElementSource& s) { s.calculateLayoutInputHorizontal(); });
    control(go, [](LayoutController& c) { c.setLayoutHorizontal(); });
    calculate(go, [](LayoutElementSource& s) { s.calculateLayoutInputVertical(); });
    control(go, [](LayoutController& c) { c.setLayoutVertical(); });
}

std::vector<Handle<Canvas>> UISystem::drawingCanvases() const {
    std::vector<Handle<Canvas>> out;
    for (auto& w : canvases_)
        if (auto c = std::static_pointer_cast<Canvas>(w.lock()); c && !c->destroyed() && c->isActiveAndEnabled() && c->drawsItself())
            out.emplace_back(c);
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) {
        // The layer outranks the order: layer 0 with order 5 draws before layer 1 with order 0.
        if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}

// Only canvases enter this list, which is what makes the static casts on its entries valid; the
// group list follows the same rule.
void UISystem::addCanvas(Canvas& c) {
    for (auto& w : canvases_)
        if (w.lock().get() == &c) return;
    canvases_.push_back(c.weak_from_this());
}

void UISystem::removeCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](auto& w) { return w.lock().get() == &c; });
}

void UISystem::addLayoutGroup(LayoutGroup& g) {
    for (auto& w : groups_)
        if (w.lock().get() == &g) return;
    groups_.push_back(g.weak_from_this());
}

void UISystem::removeLayoutGroup(LayoutGroup& g) {
    std::erase_if(groups_, [&](auto& w) { return w.lock().get() == &g; });
}

}  // namespace engine
