#pragma once
// Blinks a character: blinkCount times, every slot of its skeleton goes to AlphaBlink for half
// a cycle and back to full alpha for the other half, over blinkDuration seconds (scaled time).
// Sits on a child of the character, whose object carries the _PlayerData hub.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "toolkit/core/_PlayerData.hpp"

namespace toolkit {

class Sc_PiscaPlayer : public engine::Behaviour {
public:
    float blinkDuration = 3;  // seconds of a whole blink
    int blinkCount = 6;       // off-on cycles
    float AlphaBlink = 0;     // 0 to 1: slot alpha in the first half of every cycle
    engine::Event<> _OnFinish;  // a blink ended or was stopped

    // State.
    engine::RoutineHandle BlinkCor;
    engine::Handle<_PlayerData> playerData;
    bool Piscando = false;

    // Starts a blink unless one is running.
    void _Pisca();
    // Ends a blink at once (or none) with full alpha, and raises _OnFinish.
    void _ForceStopBlink();

    void start() override;
    // The hub caches this effect by handle: letting go of the hub breaks that cycle.
    void onDestroy() override { playerData.reset(); }

private:
    engine::Routine BlinkCharacter();
    void EndBlink();
    void setAlpha(float alpha);
};

}  // namespace toolkit
