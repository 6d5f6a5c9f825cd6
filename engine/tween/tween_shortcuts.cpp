#include "engine/tween/tween_shortcuts.hpp"

#include <memory>

#include "engine/core/rect_transform.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
namespace {

TweenManager& managerOr(TweenManager* m) { return m ? *m : tweens(); }

// Getter, setter and guard over one component, held weakly: the tween never keeps it alive.
template <class C, class T, class Get, class Set>
TweenHandle tweenOf(C& target, T end, float duration, TweenManager* manager, Get get, Set set) {
    std::weak_ptr<C> w = std::static_pointer_cast<C>(target.shared_from_this());
    return managerOr(manager).to(
        [w, get] { return get(*w.lock()); }, [w, set](T v) { set(*w.lock(), v); }, end, duration, [w] {
            auto p = w.lock();
            return p && tweenTargetAlive(*p);
        });
}

}  // namespace

bool tweenTargetAlive(const Component& c) { return !c.destroyed() && c.hasOwner(); }

TweenHandle tweenAnchorPos(RectTransform& rt, Vec2 end, float duration, TweenManager* manager) {
    return tweenOf(
        rt, end, duration, manager, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vec2 v) { r.setAnchoredPosition(v); });
}

TweenHandle tweenAnchorPosX(RectTransform& rt, float end, float duration, TweenManager* manager) {
    return tweenOf(
        rt, end, duration, manager, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float x) { r.setAnchoredPosition({x, r.anchoredPosition().y}); });
}

TweenHandle tweenAnchorPosY(RectTransform& rt, float end, float duration, TweenManager* manager) {
    return tweenOf(
        rt, end, duration, manager, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float y) { r.setAnchoredPosition({r.anchoredPosition().x, y}); });
}

TweenHandle tweenPosition(Transform& t, Vec3 end, float duration, TweenManager* manager) {
    return tweenOf(
        t, end, duration, manager, [](Transform& tr) { return tr.position(); },
        [](Transform& tr, Vec3 p) { tr.setPosition(p); });
}

TweenHandle tweenPositionX(Transform& t, float end, float duration, TweenManager* manager) {
    return tweenOf(
        t, end, duration, manager, [](Transform& tr) { return tr.position().x; },
        [](Transform& tr, float x) {
            const Vec3 p = tr.position();
            tr.setPosition({x, p.y, p.z});
        });
}

TweenHandle tweenPositionY(Transform& t, float end, float duration, TweenManager* manager) {
    return tweenOf(
        t, end, duration, manager, [](Transform& tr) { return tr.position().y; },
        [](Transform& tr, float y) {
            const Vec3 p = tr.position();
            tr.setPosition({p.x, y, p.z});
        });
}

TweenHandle tweenColor(Graphic& g, Color end, float duration, TweenManager* manager) {
    return tweenOf(
        g, end, duration, manager, [](Graphic& gr) { return gr.color(); },
        [](Graphic& gr, Color c) { gr.setColor(c); });
}

TweenHandle tweenAlpha(Graphic& g, float end, float duration, TweenManager* manager) {
    return tweenOf(
        g, end, duration, manager, [](Graphic& gr) { return gr.color().a; },
        [](Graphic& gr, float a) { gr.setAlpha(a); });
}

TweenHandle tweenAlpha(CanvasGroup& group, float end, float duration, TweenManager* manager) {
    return tweenOf(
        group, end, duration, manager, [](CanvasGroup& cg) { return cg.alpha(); },
        [](CanvasGroup& cg, float a) { cg.setAlpha(a); });
}

}  // namespace engine
