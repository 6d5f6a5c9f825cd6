#include "toolkit/core/_Scripts.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace toolkit {

void _Scripts::CacheChildScripts() {
    for (auto& b : gameObject().getComponentsInChildren<engine::Behaviour>(false)) {
        const engine::Behaviour& behaviour = *b;
        std::type_index type(typeid(behaviour));
        if (scriptInstances.count(type)) {
            engine::Log::info("Existe mais de um script do tipo: " + engine::plainTypeName(typeid(behaviour)));
            continue;
        }
        scriptInstances.emplace(type, b.shared());
    }
}

void _Scripts::logMissing(const std::string& type) { engine::Log::info("Script não encontrado: " + type); }

}  // namespace toolkit
