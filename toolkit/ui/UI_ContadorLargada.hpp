#pragma once
// A race's start countdown: the label on its own object counts CountDown whole seconds down,
// each step shown as the number followed by "..." (opaque, fading out after 0.4 s), with the
// sound "Tick<N>" from the scene's sound registry, and ends with the translation of "Vai!",
// hiding its object a second later. _OnTick is raised at every step, the last included;
// _OnFinish once, in the frame of the last _OnTick. A CountDown of 0 or less shows the go term
// at once and raises only _OnFinish. Everything runs in scaled time.
// Per-scene singleton; scene builder: set CountDown and InitOnStart before the start, or call
// _IniciarContagem from wiring.
#include <memory>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "toolkit/core/_ResetedInstance.hpp"
#include "toolkit/core/_TimerClock.hpp"

namespace engine {
class Text;
}

namespace toolkit {

class UI_ContadorLargada : public _ResetedInstance<UI_ContadorLargada> {
public:
    static constexpr const char* kGoTerm = "Vai!";

    // Scene values.
    bool InitOnStart = false;
    int CountDown = 0;  // seconds to count; counts down to -1

    engine::Event<> _OnFinish;
    engine::Event<> _OnTick;

    void _IniciarContagem();

    const engine::Handle<engine::Text>& label() const { return TP_Here; }

    void start() override;

private:
    void Tick();
    void Finish();
    // Opaque now, fading out after 0.4 s over 0.4 s.
    void Flash();

    engine::Handle<engine::Text> TP_Here;
    std::unique_ptr<toolkit::_TimerClock> _TimerClock;
};

}  // namespace toolkit
