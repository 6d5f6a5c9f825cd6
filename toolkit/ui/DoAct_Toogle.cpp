#include "toolkit/ui/DoAct_Toogle.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/tween/tween_shortcuts.hpp"

namespace toolkit {

void DoAct_Toogle::awake() {
    toggle = gameObject().getComponent<engine::Toggle>();
    if (!toggle) engine::Log::error("DoAct_Toogle sem Toggle no seu objeto", gameObject().name());
    if (!uiHandleRectTransform) {
        engine::Log::error("DoAct_Toogle: uiHandleRectTransform não definido", gameObject().name());
    } else {
        handlePosition_ = uiHandleRectTransform->anchoredPosition();
        handleImage = uiHandleRectTransform->getComponent<engine::Image>();
        if (auto* parent = uiHandleRectTransform->parent())
            backgroundImage = parent->getComponent<engine::Image>();
        if (!handleImage) engine::Log::error("DoAct_Toogle: o handle não tem Image", gameObject().name());
        if (!backgroundImage) engine::Log::error("DoAct_Toogle: o fundo do handle não tem Image", gameObject().name());
    }
    if (backgroundImage) backgroundDefaultColor = backgroundImage->color();
    if (handleImage) handleDefaultColor = handleImage->color();
    if (toggle) {
        // Held weakly: the skin holds the toggle, so a strong hold here would keep both alive.
        std::weak_ptr<DoAct_Toogle> me = self<DoAct_Toogle>().shared();
        listener_ = toggle->onValueChanged.addListener(self<DoAct_Toogle>().shared(), [me](bool on) {
            if (auto p = me.lock(); p && !p->destroyed()) p->_Active(on);
        });
    }
}

void DoAct_Toogle::start() {
    if (toggle) showInstant(toggle->isOn());
}

void DoAct_Toogle::onDestroy() {
    if (toggle.isSet() && listener_) toggle->onValueChanged.removeListener(listener_);
    listener_ = 0;
}

void DoAct_Toogle::_Active(bool on) {
    moveTween_.kill();
    backgroundTween_.kill();
    handleTween_.kill();
    if (uiHandleRectTransform)
        moveTween_ = engine::tweenAnchorPos(*uiHandleRectTransform, on ? handlePosition_ : -handlePosition_, 0.4f)
                         .setEase(engine::Ease::InOutBack);
    if (backgroundImage)
        backgroundTween_ = engine::tweenColor(*backgroundImage, on ? backgroundDefaultColor : backgroundDesactiveColor, 0.6f);
    if (handleImage) handleTween_ = engine::tweenColor(*handleImage, on ? handleDefaultColor : handleDesactiveColor, 0.4f);
    if (toggle) toggle->setIsOn(on);
    OnChangeToggle.invoke(on);
}

void DoAct_Toogle::_ActiveInstant(bool on) {
    showInstant(on);
    if (toggle) toggle->setIsOn(on);
    OnChangeToggle.invoke(on);
}

void DoAct_Toogle::showInstant(bool on) {
    moveTween_.kill();
    backgroundTween_.kill();
    handleTween_.kill();
    if (uiHandleRectTransform) uiHandleRectTransform->setAnchoredPosition(on ? handlePosition_ : -handlePosition_);
    if (backgroundImage) backgroundImage->setColor(on ? backgroundDefaultColor : backgroundDesactiveColor);
    if (handleImage) handleImage->setColor(on ? handleDefaultColor : handleDesactiveColor);
}

}  // namespace toolkit
