#pragma once
// What an agent component offers the generation manager: its DNA (the manager reads only that),
// the mutator it may use, its decision timer and its decision step.
#include <memory>

#include "toolkit/core/_TimerLoop.hpp"
#include "toolkit/neuro/_IA_AdminRandomize.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"

namespace toolkit {

class I_IADecisions {
public:
    virtual ~I_IADecisions() = default;

    virtual std::shared_ptr<_IA_DNA> _DNA() const = 0;
    virtual void _DNA(std::shared_ptr<_IA_DNA> value) = 0;
    virtual _IA_AdminRandomize* _IA() const = 0;
    virtual void _IA(_IA_AdminRandomize* value) = 0;
    virtual _TimerLoop* MyTick() const = 0;
    virtual void MyTick(_TimerLoop* value) = 0;
    virtual void DoAct() = 0;
};

}  // namespace toolkit
