/*
 * Resizes an image's rect between its starting size delta and EndValue. Waking builds one paused
 * tween with its ease and callbacks, and _RunFade then only picks the direction. Arriving raises
 * the forward event; rewinding raises the backward event and then kills the tween.
 */
#include "toolkit/ui/_DoMy_Zoom.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/image.hpp"
#include "toolkit/core/_Object.hpp"

namespace toolkit {

void _DoMy_Zoom::awake() {
    engine::RectTransform* rt = CV_Zoom ? CV_Zoom->rectTransform() : nullptr;
    if (!rt) {
        // Without an image there is nothing to resize; every run is then ignored.
        engine::Log::info("_DoMy_Zoom: CV_Zoom não definido", gameObject().name());
        return;
    }
    std::weak_ptr<engine::RectTransform> rect = std::static_pointer_cast<engine::RectTransform>(rt->shared_from_this());
    std::weak_ptr<engine::Image> img = CV_Zoom.shared();
    std::weak_ptr<_DoMy_Zoom> me = self<_DoMy_Zoom>().shared();
    tween = engine::tweens().to(
        [rect] { return rect.lock()->sizeDelta(); }, [rect](engine::Vec2 v) { rect.lock()->setSizeDelta(v); },
        EndValue, Duration, [rect, img] {
            // Both are tested: the setter writes to the rect, but the tween must also lapse when
            // only the image is destroyed.
            auto r = rect.lock();
            auto i = img.lock();
            return r && !r->destroyed() && i && !i->destroyed();
        });
    // Auto-kill is off so that the tween outlives its forward arrival and can be played backwards.
    tween.setAutoKill(false).pause();
    if (EaseCurve) tween.setEase(*EaseCurve);
    tween.onRewind([me] {
        auto p = me.lock();
        if (!p || p->destroyed()) return;
        p->_OnCompleteBackward.invoke();
        p->tween.kill();
    });
    tween.onComplete([me] {
        if (auto p = me.lock(); p && !p->destroyed()) p->_OnCompleteForward.invoke();
    });
}

void _DoMy_Zoom::start() {
    if (InitOnStart) _RunFade(true);
}

void _DoMy_Zoom::_RunFade(bool Forward) {
    // The same image check guards waking, so a run without CV_Zoom never reaches the unset tween.
    _Object::_IfNotNullDo(CV_Zoom, std::function<void()>([this, Forward] {
        if (Forward)
            tween.playForward();
        else
            tween.playBackwards();
    }));
}

}  // namespace toolkit
