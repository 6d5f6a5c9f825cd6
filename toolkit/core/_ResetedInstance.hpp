#pragma once
// Per-scene singleton base: every instance of T registers when it wakes, so T::_() holds the
// one that woke last; nothing is destroyed or kept across scenes.
//
//   class WS_WinManager : public toolkit::_ResetedInstance<WS_WinManager> { ... };
//   WS_WinManager::_()->_Win();
//
// T::_() returns a plain handle: empty until an instance of T first woke, and still naming the
// destroyed instance of an earlier scene until a new one wakes (so `if (T::_())` is the
// engine's test, `T::_().isSet()` the plain one).
#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace toolkit {

template <class T>
class _ResetedInstance : public engine::Behaviour {
public:
    static const engine::Handle<T>& _() { return instance_; }

    // Runs the wake step again through its virtual slot.
    void _ForceAwake() { OnWake(); }
    // The next wake step of an instance of T registers again and reruns AwakeInstance.
    void _FalseAwaked() { Awaked = false; }

    // The engine's wake goes through OnWake; derived classes override that instead.
    void awake() final { OnWake(); }

protected:
    _ResetedInstance() = default;

    virtual void OnWake() {
        if (instance_.get() != static_cast<T*>(this)) Awaked = false;
        if (Awaked) return;
        instance_ = this->template self<T>();
        AwakeInstance();
        // Only after AwakeInstance returned: a failed set-up registers again next time.
        Awaked = true;
    }
    virtual void AwakeInstance() {}

private:
    inline static engine::Handle<T> instance_;
    inline static bool Awaked = false;
};

}  // namespace toolkit
