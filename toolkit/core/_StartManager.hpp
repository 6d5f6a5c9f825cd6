#pragma once
// Two scene events raised only when something on the scene invokes _Awake or _Start; the
// engine's own wake and start do not raise them.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"

namespace toolkit {

class _StartManager : public engine::Behaviour {
public:
    engine::Event<> OnAwake;
    engine::Event<> OnStart;

    void _Awake() { OnAwake.invoke(); }
    void _Start() { OnStart.invoke(); }
};

}  // namespace toolkit
