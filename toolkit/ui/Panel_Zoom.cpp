/*
 * Zooms the panel and its texts by tweening local scales through scaleTo. _Open first sets every
 * scale to 0, while _Close starts from the current scales; both are skipped with a log entry when
 * awake found no CanvasGroup.
 */
#include "toolkit/ui/Panel_Zoom.hpp"

#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {
namespace {

engine::TweenHandle scaleTo(engine::Component& c, engine::Vec3 end, float duration) {
    // Weak, so a running tween does not keep the component alive; the last lambda is the condition
    // under which the unchecked lock() calls hold.
    std::weak_ptr<engine::Component> w = c.weak_from_this();
    return engine::tweens().to(
        [w] { return w.lock()->transform().localScale(); },
        [w](engine::Vec3 s) { w.lock()->transform().setLocalScale(s); }, end, duration, [w] {
            auto p = w.lock();
            return p && !p->destroyed() && p->hasOwner();
        });
}

}  // namespace

void Panel_Zoom::awake() { canvasGroup = gameObject().getComponent<engine::CanvasGroup>(); }

bool Panel_Zoom::hasCanvasGroup(const char* operation) const {
    if (canvasGroup) return true;
    engine::Log::info(std::string("Panel_Zoom sem CanvasGroup: ") + operation + " ignorado", gameObject().name());
    return false;
}

void Panel_Zoom::_Open() {
    if (!hasCanvasGroup("_Open")) return;
    float s = MoveCanvasZoom;
    // The CanvasGroup sits on the panel's own object, so its transform scales the whole panel.
    canvasGroup->transform().setLocalScale({0, 0, 0});
    scaleTo(*canvasGroup, {s, s, s}, duration);
    for (auto& label : gameObject().getComponentsInChildren<engine::Text>(false)) {
        label->transform().setLocalScale({0, 0, 0});
        // Local scales multiply down the hierarchy: with the panel and a text below it both at
        // 0.5, the text shows at 0.25.
        scaleTo(*label, {1, 1, 1}, duration);
    }
}

void Panel_Zoom::_Close(std::function<void()> onComplete) {
    // Returning here also drops onComplete, so a caller must not count on it without a
    // CanvasGroup.
    if (!hasCanvasGroup("_Close")) return;
    auto shrink = scaleTo(*canvasGroup, {0, 0, 0}, duration);
    // Tied to the panel's tween alone; the texts shrink over the same duration.
    if (onComplete) shrink.onComplete(std::move(onComplete));
    for (auto& label : gameObject().getComponentsInChildren<engine::Text>(false)) scaleTo(*label, {0, 0, 0}, duration);
}

}  // namespace toolkit
