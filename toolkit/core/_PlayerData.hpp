#pragma once
// A character's hub: its 2D body, collider and skeleton at hand, one behaviour per exact type
// from below _GO_Scripts, and named sounds played at the character's position. Not a singleton.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/skeleton/skeleton_renderer.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {

class _PlayerData : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> _GO_Scripts;  // set on the scene: whose behaviours are cached
    engine::Handle<engine::Text> _TP_Name;           // set on the scene; not read
    // Replaced at the wake by the first of each kind on the hub's own object (or none).
    engine::Handle<engine::Rigidbody2D> _Rigidbody;
    engine::Handle<engine::Collider2D> _Collider;
    engine::Handle<engine::SkeletonRenderer> _Skel;

    // The cached behaviour of exactly type T; none logs "Script não encontrado: " + T's name.
    template <class T>
    engine::Handle<T> _GetScript() const {
        auto it = scriptInstances.find(std::type_index(typeid(T)));
        if (it == scriptInstances.end()) {
            engine::Log::info("Script não encontrado: " + engine::typeName<T>());
            return {};
        }
        return engine::Handle<T>(std::static_pointer_cast<T>(it->second.lock()));
    }

    // The sound registered under that name in the scene's _AudioData, at the hub's position.
    void _PlayAudio(const std::string& AudioGOName);
    void _StopAudio(const std::string& AudioGOName);

    void awake() override;
    // Lets go of _GO_Scripts: it may be the hub's own object or a parent, which own the hub.
    void onDestroy() override;

private:
    void cacheScripts();

    // Weak, as in _Canvas and _Scripts: _GO_Scripts may be the hub's own object or a parent,
    // and the hub caching itself would keep it and its object alive past the scene.
    std::unordered_map<std::type_index, std::weak_ptr<engine::Behaviour>> scriptInstances;
};

}  // namespace toolkit
