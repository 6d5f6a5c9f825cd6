/*
 * Marks the level as out of time, then reconfigures the countdown. _TimeFinished sets the flag at
 * once and leaves ConfigCountDown to a delayed call, so readers of the flag need not wait for it.
 */
#include "game/wordsearch/WS_Sn_FinishTime.hpp"

#include "engine/core/log.hpp"
#include "toolkit/core/_Func.hpp"
#include "toolkit/core/_Graphic.hpp"

namespace game {

void WS_Sn_FinishTime::_TimeFinished() {
    if (IM_clock)
        toolkit::Extensions::_Graphic::_SetColor(*IM_clock, "#000000");
    else
        engine::Log::warning("WS_Sn_FinishTime: IM_clock não definido", gameObject().name());
    // Set outside the icon test, so a missing IM_clock does not stop it.
    _IsTimeFinished = true;
    // Scaled time: a pause holds the reconfiguration back.
    toolkit::_Func::_WaitNDo(*this, 1, [this] { ConfigCountDown(); });
}

void WS_Sn_FinishTime::ConfigCountDown() {
    if (!Countdown) {
        engine::Log::warning("WS_Sn_FinishTime: Countdown não definido", gameObject().name());
        return;
    }
    Countdown->endless = true;
    Countdown->reverseDirection();
    Countdown->countdownFrom = 0;
    Countdown->countdownTo = 999;
    Countdown->stopCountdown();
    Countdown->resetCountdown();
}

}  // namespace game
