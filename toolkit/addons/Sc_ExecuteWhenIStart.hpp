#pragma once
// Raises a scene-wired event once, at its start (for an object created inactive: when it first
// becomes active).
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"

namespace toolkit {

class Sc_ExecuteWhenIStart : public engine::Behaviour {
public:
    engine::Event<> ExecuteWhenStart;

    void start() override { ExecuteWhenStart.invoke(); }
};

}  // namespace toolkit
