#pragma once
// Behaviour: a script component with an enabled flag, routines and timed invocation.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const override { return enabled_; }
    void setEnabled(bool on);

    // Starts a routine hosted by this behaviour; it runs at once up to its first wait.
    // Refused (logged error, empty handle) when the owner is not active in the hierarchy.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Calls fn after `delay` scaled seconds, then every `period` scaled seconds while the
    // behaviour exists. A period of 0 or less is refused with a logged error.
    int invokeRepeating(std::function<void()> fn, float delay, float period);
    // Calls fn once after `delay` scaled seconds.
    int invoke(std::function<void()> fn, float delay);
    void cancelInvoke(int id);
    void cancelAllInvokes();

private:
    bool enabled_ = true;
};

}  // namespace engine
