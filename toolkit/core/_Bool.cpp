/*
 * Picks one of two optional actions by a flag and runs it at once, skipping an empty or null one.
 */
#include "toolkit/core/_Bool.hpp"

namespace toolkit {

void _Bool::_IfTrue(bool Value, const std::function<void()>& ifTrue, const std::function<void()>& ifFalse) {
    const auto& f = Value ? ifTrue : ifFalse;
    if (f) f();
}

void _Bool::_IfTrue(bool Value, engine::Event<>* ifTrue, engine::Event<>* ifFalse) {
    if (auto* e = Value ? ifTrue : ifFalse) e->invoke();
}

}  // namespace toolkit
