/*
 * Starts tweens of equal duration for the group's alpha, the panel's height and each text's alpha.
 * awake must have found the CanvasGroup before _Open runs. The tween callbacks hold weak pointers
 * and use lock() unchecked, relying on the aliveWhile condition passed with them.
 */
#include "toolkit/ui/Panel_DownFade.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {
namespace {

template <class T>
std::function<bool()> aliveWhile(const std::weak_ptr<T>& w) {
    // A destroyed component can stay in memory while another shared pointer holds it, so a
    // successful lock is not enough; the callbacks also need its owner to reach the transform.
    return [w] {
        auto p = w.lock();
        return p && !p->destroyed() && p->hasOwner();
    };
}

}  // namespace

void Panel_DownFade::awake() { canvasGroup = gameObject().getComponent<engine::CanvasGroup>(); }

void Panel_DownFade::_Open() {
    if (!canvasGroup) {
        // The group is required: without one the panel stays as it is.
        engine::Log::info("Panel_DownFade sem CanvasGroup: _Open ignorado", gameObject().name());
        return;
    }
    canvasGroup->setAlpha(AlfaInit);
    std::weak_ptr<engine::CanvasGroup> group = canvasGroup.shared();
    engine::tweens().to([group] { return group.lock()->alpha(); }, [group](float a) { group.lock()->setAlpha(a); },
                        1.0f, duration, aliveWhile(group));

    std::weak_ptr<engine::Component> me = weak_from_this();
    // Measured from the height at the time of the call: at y 5 with MoveCanvasDown 1, the panel
    // slides to 4.
    float endY = transform().position().y - MoveCanvasDown;
    engine::tweens().to(
        [me] { return me.lock()->transform().position().y; },
        [me](float y) {
            auto& t = me.lock()->transform();
            // x and z are read again on each step, so movement along them during the slide is
            // kept.
            auto p = t.position();
            t.setPosition({p.x, y, p.z});
        },
        endY, duration, aliveWhile(me));

    for (auto& label : gameObject().getComponentsInChildren<engine::Text>(false)) {
        // Taken before the alpha is cleared; the fade reuses its red, green and blue and ends at
        // alpha 1, whatever alpha the text had.
        engine::Color c = label->color();
        label->setAlpha(0);
        std::weak_ptr<engine::Text> w = label.shared();
        engine::tweens().to([w] { return w.lock()->color().a; },
                            [w, c](float a) { w.lock()->setColor({c.r, c.g, c.b, a}); }, 1.0f, duration,
                            aliveWhile(w));
    }
}

}  // namespace toolkit
