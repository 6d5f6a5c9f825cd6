#pragma once
// Base of the states that _StateMachineClass runs: prepared when it becomes current, updated
// every frame, destroyed when replaced.
#include "engine/core/handle.hpp"

namespace toolkit {

class _StateMachineClass;

class _BaseStateClass {
public:
    virtual ~_BaseStateClass() = default;
    virtual void PrepareState() {}
    virtual void UpdateState() {}
    virtual void DestroyState() {}

    engine::Handle<_StateMachineClass> owner;  // set when the state becomes current
    int _ID = 0;

protected:
    _BaseStateClass() = default;
};

}  // namespace toolkit
