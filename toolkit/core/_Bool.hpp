#pragma once
// Calls (or raises) ifTrue when Value is true, else ifFalse; a missing one does nothing.
#include <functional>

#include "engine/core/event.hpp"

namespace toolkit {

class _Bool {
public:
    static void _IfTrue(bool Value, const std::function<void()>& ifTrue = {}, const std::function<void()>& ifFalse = {});
    // The scene-event form; it needs at least ifTrue to tell it from the callback form.
    static void _IfTrue(bool Value, engine::Event<>* ifTrue, engine::Event<>* ifFalse = nullptr);
};

}  // namespace toolkit
