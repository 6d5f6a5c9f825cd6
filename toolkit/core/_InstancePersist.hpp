#pragma once
// First-wins singleton base whose winner is kept across scene loads (with everything below
// its object); copies in later scenes destroy their own scene object when they wake.
//
//   class _ImortalSystems : public toolkit::_InstancePersist<_ImortalSystems> {};
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"

namespace toolkit {

template <class T>
class _InstancePersist : public engine::Behaviour {
public:
    static const engine::Handle<T>& _() { return instance_; }

    void awake() final { OnWake(); }

protected:
    _InstancePersist() = default;

    virtual void OnWake() {
        if (instance_) {
            engine::destroy(gameObjectHandle());
            return;
        }
        instance_ = this->template self<T>();
        engine::Engine::current().dontDestroyOnLoad(gameObject());
        AwakeInstance();
    }
    virtual void AwakeInstance() {}

private:
    inline static engine::Handle<T> instance_;
};

}  // namespace toolkit
