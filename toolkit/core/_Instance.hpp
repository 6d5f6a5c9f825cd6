#pragma once
// First-wins singleton base: the first instance of T to wake while none is alive registers in
// T::_(); a later one destroys its own scene object. While an instance is enabled, every scene
// load calls its StartReload.
//
//   class _Func : public toolkit::_Instance<_Func> {};   // read as _Func::_()
#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"

namespace toolkit {

template <class T>
class _Instance : public engine::Behaviour {
public:
    static const engine::Handle<T>& _() { return instance_; }

    virtual void StartReload() {}

    void awake() final { OnWake(); }
    // One subscription per enabled period; final so that no subclass loses it.
    void onEnable() final {
        auto& e = engine::Engine::current();
        subscribedTo_ = &e;
        listener_ = e.sceneLoaded.addListener(shared_from_this(), [this](const std::string&) { StartReload(); });
    }
    void onDisable() final {
        if (listener_ != 0 && subscribedTo_ && engine::Engine::exists() && &engine::Engine::current() == subscribedTo_)
            subscribedTo_->sceneLoaded.removeListener(listener_);
        listener_ = 0;
        subscribedTo_ = nullptr;
    }

protected:
    _Instance() = default;

    virtual void OnWake() {
        if (instance_) {  // a live instance (the engine's test): this copy goes
            engine::destroy(gameObjectHandle());
            return;
        }
        instance_ = this->template self<T>();
        AwakeInstance();
    }
    virtual void AwakeInstance() {}

private:
    inline static engine::Handle<T> instance_;
    int listener_ = 0;
    engine::Engine* subscribedTo_ = nullptr;
};

}  // namespace toolkit
