#include "toolkit/ui/UI_ContadorLargada.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/services/localization.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/core/_AudioData.hpp"
#include "toolkit/core/_Func.hpp"
#include "engine/tween/tween_shortcuts.hpp"

namespace toolkit {
namespace {

constexpr float kShown = 0.4f;
constexpr float kFade = 0.4f;
constexpr float kHideAfter = 1.0f;

std::string goTerm() {
    auto* loc = engine::Engine::current().findService<engine::Localization>();
    return (loc ? loc->translate(UI_ContadorLargada::kGoTerm) : std::nullopt).value_or(UI_ContadorLargada::kGoTerm);
}

}  // namespace

void UI_ContadorLargada::start() {
    TP_Here = gameObject().getComponent<engine::Text>();
    if (TP_Here)
        TP_Here->setColor({1, 1, 1, 0});
    else
        engine::Log::error("UI_ContadorLargada sem TextMeshProUGUI no seu objeto", gameObject().name());
    std::weak_ptr<engine::Text> label = TP_Here.shared();
    // Held weakly: the clock is the component's own, so a strong hold would keep it alive.
    std::weak_ptr<UI_ContadorLargada> me = self<UI_ContadorLargada>().shared();
    _TimerClock = std::make_unique<toolkit::_TimerClock>(
        [me] {
            if (auto p = me.lock(); p && !p->destroyed()) p->Tick();
        },
        *this,
        // Tick rewrites the label in the same frame, so the clock's own text is never seen.
        [label](const std::string& text) {
            if (auto l = label.lock(); l && !l->destroyed()) l->setText(text);
        },
        _eTimeType::Seconds, _eTimeDirection::CountDown,
        [me] {
            if (auto p = me.lock(); p && !p->destroyed()) p->Finish();
        },
        static_cast<float>(CountDown));
    if (TP_Here) TP_Here->setText(std::to_string(CountDown) + "...");
    if (InitOnStart) _IniciarContagem();
}

void UI_ContadorLargada::_IniciarContagem() {
    if (!_TimerClock) return;  // before the start: nothing built yet
    if (CountDown <= 0) {
        // Nothing to count: straight to the go term, without a step.
        Flash();
        Finish();
        return;
    }
    _TimerClock->_Start();
    Tick();
}

void UI_ContadorLargada::Flash() {
    if (!TP_Here) return;
    TP_Here->setColor(engine::Color::white());
    std::weak_ptr<engine::Text> label = TP_Here.shared();
    _Func::_WaitNDo(*this, kShown, [label] {
        if (auto l = label.lock(); l && !l->destroyed()) engine::tweenColor(*l, {1, 1, 1, 0}, kFade);
    });
}

void UI_ContadorLargada::Tick() {
    Flash();
    if (TP_Here) TP_Here->setText(std::to_string(CountDown) + "...");
    _OnTick.invoke();
    if (CountDown != 0) {
        if (const auto& audio = _AudioData::_()) audio->_PlayAudio("Tick" + std::to_string(CountDown));
        --CountDown;
    } else {
        CountDown = -1;
    }
}

void UI_ContadorLargada::Finish() {
    if (TP_Here) {
        TP_Here->setText(goTerm());
        auto labelObject = TP_Here->gameObjectHandle();
        _Func::_WaitNDo(*this, kHideAfter, [labelObject] {
            if (labelObject) labelObject->setActive(false);
        });
    }
    _OnFinish.invoke();
}

}  // namespace toolkit
