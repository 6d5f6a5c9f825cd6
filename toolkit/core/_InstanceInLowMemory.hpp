#pragma once
// Lazily created plain-object singleton that exists only while the active scene is one of its
// SceneNames. T derives from _InstanceInLowMemory<T> and has a public parameterless
// constructor:
//
//   class Cache : public toolkit::_InstanceInLowMemory<Cache> {
//   protected:
//       std::vector<std::string> SceneNames() const override { return {"Menu"}; }
//   };
//   if (auto c = Cache::_()) ...
//
// T::_() hands out shared ownership, so a caller's copy stays valid after the singleton
// drops its own.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace toolkit {

template <class T>
class _InstanceInLowMemory {
public:
    virtual ~_InstanceInLowMemory() = default;

    static std::shared_ptr<T> _() {
        auto& e = engine::Engine::current();
        watch(e);
        if (!_instance) _instance = std::make_shared<T>();
        if (listsScene(*_instance, e.activeSceneName())) return _instance;
        _instance.reset();
        return nullptr;
    }

protected:
    _InstanceInLowMemory() = default;
    virtual std::vector<std::string> SceneNames() const = 0;

private:
    // Per engine: the scene-loaded subscription lives in a service, so it ends with its engine.
    class Watch : public engine::Service {
    public:
        explicit Watch(engine::Engine& e) : engine_(e) {
            listener_ = e.sceneLoaded.addListener([](const std::string&) { OnSceneLoaded(); });
        }
        ~Watch() override { engine_.sceneLoaded.removeListener(listener_); }

    private:
        engine::Engine& engine_;
        int listener_ = 0;
    };

    static void watch(engine::Engine& e) {
        if (!e.findService<Watch>()) e.emplaceService<Watch>(e);
    }
    static bool listsScene(const T& inst, const std::string& scene) {
        auto names = static_cast<const _InstanceInLowMemory&>(inst).SceneNames();
        return std::find(names.begin(), names.end(), scene) != names.end();
    }
    // The scene passed with the notification is not consulted: the active one is.
    static void OnSceneLoaded() {
        if (!_instance) return;
        if (!listsScene(*_instance, engine::Engine::current().activeSceneName())) _instance.reset();
    }

    inline static std::shared_ptr<T> _instance;
};

}  // namespace toolkit
