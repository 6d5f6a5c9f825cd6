#include "toolkit/debug/_Message.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/graphic.hpp"
#include "toolkit/core/_Func.hpp"

namespace toolkit {

namespace {

// Alpha 0 now, then back to the alpha it had, over the fade-in.
void fadeIn(const engine::Handle<engine::Graphic>& graphic, engine::TweenHandle& fade) {
    if (!graphic) return;
    const float target = graphic->color().a;
    graphic->setAlpha(0);
    fade = engine::tweenAlpha(*graphic, target, _Message::kFadeIn);
}

}  // namespace

void _Message::start() {
    ProcurarObjetosFilhos();
    AtivarFilhos(false);
    auto own = gameObjectHandle();
    _Func::_WaitNDo(*this, 0.5f, [own] {
        if (own) own->setActive(false);
    });
}

void _Message::ProcurarObjetosFilhos() {
    if (auto t = _Func::ProcurarSeExisteNosFilhos("TX_Text", transform())) TX_Text = t->gameObject().getComponent<engine::Text>();
    if (auto t = _Func::ProcurarSeExisteNosFilhos("IM_Background", transform()))
        IM_Background = t->gameObject().getComponent<engine::Image>();
}

void _Message::AtivarFilhos(bool Ativar) {
    if (TX_Text) TX_Text->setEnabled(Ativar);
    if (IM_Background) IM_Background->setEnabled(Ativar);
}

void _Message::EnviarMensagem(const std::string& Mensagem, std::optional<engine::Color> TxFundo,
                              std::optional<engine::Color> TxCor) {
    if (EnviandoMsg) return;
    // Another message component may still be fading the shared parts in: finish that fade first,
    // so this one aims at their resting alpha rather than at a half-transparent one.
    textFade_.kill(true);
    backgroundFade_.kill(true);
    gameObject().setActive(true);
    EnviandoMsg = true;
    AtivarFilhos(true);
    if (TX_Text) {
        TX_Text->setText(Mensagem);
        if (TxCor) TX_Text->setColor(*TxCor);
    } else {
        engine::Log::warning("_Message: there is no TX_Text to show the message in", objectName());
    }
    if (IM_Background && TxFundo) IM_Background->setColor(*TxFundo);
    fadeIn(TX_Text, textFade_);
    fadeIn(IM_Background, backgroundFade_);
}

}  // namespace toolkit
