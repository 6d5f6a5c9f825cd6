#pragma once
// Per-scene cache of one behaviour per exact type, over the active objects from its own
// object down, filled when it registers.
#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/behaviour.hpp"
#include "engine/core/type_name.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class _Scripts : public _ResetedInstance<_Scripts> {
public:
    // The behaviour cached under exactly T, else null with "Script não encontrado: ".
    template <std::derived_from<engine::Behaviour> T>
    engine::Handle<T> _GetScript() const {
        if (auto it = scriptInstances.find(std::type_index(typeid(T))); it != scriptInstances.end())
            return engine::Handle<T>(std::static_pointer_cast<T>(it->second.lock()));
        logMissing(engine::typeName<T>());
        return {};
    }

protected:
    void AwakeInstance() override { CacheChildScripts(); }

private:
    void CacheChildScripts();
    static void logMissing(const std::string& type);

    // Weak, as in _Canvas: the cache holds itself among the behaviours it caches.
    std::unordered_map<std::type_index, std::weak_ptr<engine::Component>> scriptInstances;
};

}  // namespace toolkit
