/*
 * Keeps only the enabled flag; routines and timed calls live in the running Engine, with this
 * behaviour passed as their host, so those methods throw when no engine exists.
 */
#include "engine/core/behaviour.hpp"

#include "engine/core/engine.hpp"

namespace engine {

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag changes even without an owner. Before awake the engine ignores this call, and the
    // later wake reads the flag to decide on onEnable.
    if (!destroyed() && hasOwner()) Engine::current().componentEnabledChanged(*this, on);
}

RoutineHandle Behaviour::startRoutine(Routine routine) { return Engine::current().startRoutine(*this, std::move(routine)); }
void Behaviour::stopRoutine(const RoutineHandle& handle) { Engine::current().stopRoutine(handle); }
void Behaviour::stopAllRoutines() { Engine::current().stopRoutinesOf(*this); }

int Behaviour::invokeRepeating(std::function<void()> fn, float delay, float period) {
    return Engine::current().addInvoke(*this, std::move(fn), delay, period);
}
int Behaviour::invoke(std::function<void()> fn, float delay) {
    return Engine::current().addInvoke(*this, std::move(fn), delay, std::nullopt);
}
void Behaviour::cancelInvoke(int id) { Engine::current().cancelInvoke(id); }
void Behaviour::cancelAllInvokes() { Engine::current().cancelInvokesOf(*this); }

}  // namespace engine
