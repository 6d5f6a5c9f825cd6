#pragma once
// Told by the scene when the level countdown has run out: from then on the level earns no
// clock. It blackens the clock icon and, a second of scaled time later, turns the countdown
// into an endless count up from 0 that stands stopped.
// Scene builder: set IM_clock (the clock icon) and Countdown (the level countdown), and wire
// the countdown's end (a weak capture: a strong one closes a cycle through Countdown):
//   countdown->onCountdownEnd.addPersistentListener([w = std::weak_ptr(finish.shared())] {
//       if (auto f = w.lock(); f && !f->destroyed()) f->_TimeFinished();
//   });
#include "engine/audio/countdown.hpp"
#include "engine/ui/image.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class WS_Sn_FinishTime : public toolkit::_ResetedInstance<WS_Sn_FinishTime> {
public:
    // Scene values.
    engine::Handle<engine::Image> IM_clock;
    engine::Handle<engine::Countdown> Countdown;

    // False until the countdown has run out; never cleared within a level.
    bool _IsTimeFinished = false;

    // Wired to the level countdown's end event.
    void _TimeFinished();

private:
    void ConfigCountDown();
};

}  // namespace game
