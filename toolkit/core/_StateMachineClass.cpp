#include "toolkit/core/_StateMachineClass.hpp"

namespace toolkit {

void _StateMachineClass::start() {
    // A scene that leaves the arrow unset skips hiding it instead of failing its start.
    if (SetaSair) SetaSair->setActive(false);
}

void _StateMachineClass::update() {
    if (auto s = current_) s->UpdateState();
}

void _StateMachineClass::ChangeState(std::shared_ptr<_BaseStateClass> newState) {
    if (auto old = current_) old->DestroyState();
    current_ = std::move(newState);
    if (auto s = current_) {
        s->owner = self<_StateMachineClass>();
        s->PrepareState();
    }
}

}  // namespace toolkit
