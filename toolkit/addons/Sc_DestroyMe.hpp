#pragma once
// Destroys its own object (children included) after a delay, from its start or on request.
// Every request schedules one destruction; the first due one wins and the others lapse.
#include "engine/core/behaviour.hpp"

namespace toolkit {

class Sc_DestroyMe : public engine::Behaviour {
public:
    float TimeToDie = 0;  // scaled seconds
    bool InitOnStart = false;

    void _DestroyMe() { _DestroyMe(TimeToDie); }
    void _DestroyMe(float time);

    void start() override;
};

}  // namespace toolkit
