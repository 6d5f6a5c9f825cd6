#include "toolkit/ui/Sp_Transition_Fade.hpp"

#include <memory>

#include "engine/render/render_component.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/core/_Func.hpp"
#include "toolkit/core/_GO.hpp"

namespace toolkit {
namespace {

// The extras' tweens are not kept by the curtain: release each once it has nothing left to do.
void releaseWhenDone(engine::TweenHandle h, bool forward) {
    if (!forward) {
        h.kill();  // it stands at its start: playing it back moves nothing
        return;
    }
    // Must be called after PlayWards, whose configuration step clears the completion callback.
    h.onComplete([h]() mutable { h.kill(); });
}

}  // namespace

void Sp_Transition_Fade::awake() {
    CV_Fade = _GO::_GetM<engine::Image>(gameObject());
    if (!CV_Fade) return;
    tween = engine::tweenAlpha(*CV_Fade, EndValue, Duration);
    // The image must not move before the first run.
    tween.pause();
}

void Sp_Transition_Fade::start() {
    if (InitOnStart) _RunFade(true);
}

void Sp_Transition_Fade::_RunFade(bool Forward) {
    // With DurationBeforeStart at 0.5, a forward run waits 0.5 before FadeLogic; a backward run
    // starts at once.
    if (Forward && DurationBeforeStart > 0) {
        std::weak_ptr<Sp_Transition_Fade> me = self<Sp_Transition_Fade>().shared();
        _Func::_WaitNDo(*this, DurationBeforeStart, [me] {
            if (auto p = me.lock(); p && !p->destroyed()) p->FadeLogic(true);
        });
        return;
    }
    FadeLogic(Forward);
}

void Sp_Transition_Fade::FadeLogic(bool Forward) {
    // Without an image nothing runs, the extras included.
    if (!CV_Fade) return;
    PlayWards(tween, Forward, true);
    for (auto& obj : objectsToFade) {
        if (!obj) continue;
        auto renderer = obj->getComponent<engine::RenderComponent>();
        if (!renderer) continue;
        auto extra = TweenerConfigObjects(renderer);
        PlayWards(extra, Forward, false);
        releaseWhenDone(extra, Forward);
    }
    for (auto& label : textMeshProUGUIsToFade) {
        if (!label) continue;
        auto group = _GO::_GetM<engine::CanvasGroup>(label->gameObject(), true);
        auto extra = TweenerConfigTextMeshPro(group);
        PlayWards(extra, Forward, false);
        releaseWhenDone(extra, Forward);
    }
}

void Sp_Transition_Fade::PlayWards(engine::TweenHandle tw, bool Forward, bool isKilledReturn) {
    TweenerConfig(tw, isKilledReturn);
    if (Forward)
        tw.playForward();
    else
        tw.playBackwards();
}

engine::TweenHandle Sp_Transition_Fade::TweenerConfig(engine::TweenHandle Twc, bool isKilledReturn) {
    // With auto-kill off, a tween that has arrived stays available, so a later backward run can
    // play it back.
    Twc.setAutoKill(false);
    Twc.pause();
    if (EaseCurve) Twc.setEase(*EaseCurve);
    // Only the curtain's own tween passes true here, so the events are raised once per run, not
    // once per extra.
    if (isKilledReturn) {
        std::weak_ptr<Sp_Transition_Fade> me = self<Sp_Transition_Fade>().shared();
        Twc.onRewind([me] {
            auto p = me.lock();
            if (!p || p->destroyed()) return;
            p->_OnCompleteBackward.invoke();
            p->tween.kill();
        });
        Twc.onComplete([me] {
            if (auto p = me.lock(); p && !p->destroyed()) p->_OnCompleteForward.invoke();
        });
    } else {
        Twc.onRewind({});
        Twc.onComplete({});
    }
    return Twc;
}

engine::TweenHandle Sp_Transition_Fade::TweenerConfigObjects(const engine::Handle<engine::RenderComponent>& renderer) {
    engine::Color start = renderer->material().color();
    std::weak_ptr<engine::RenderComponent> r = renderer.shared();
    return engine::tweens().to(
        [a = start.a] { return a; },
        [r, start](float a) { r.lock()->material().setColor({start.r, start.g, start.b, a}); }, EndValue,
        Duration, [r] {
            auto p = r.lock();
            return p && engine::tweenTargetAlive(*p);
        });
}

engine::TweenHandle Sp_Transition_Fade::TweenerConfigTextMeshPro(const engine::Handle<engine::CanvasGroup>& group) {
    return engine::tweenAlpha(*group, EndValue, Duration);
}

}  // namespace toolkit
