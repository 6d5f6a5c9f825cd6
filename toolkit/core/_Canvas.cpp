#include "toolkit/core/_Canvas.hpp"

#include "engine/core/log.hpp"

namespace toolkit {

void _Canvas::CacheScripts() {
    for (auto& b : gameObject().getComponentsInChildren<engine::Behaviour>(true)) {
        std::optional<std::string> id;
        if (auto* ui = dynamic_cast<const I_UIidentifier*>(b.get())) id = ui->Identifier();
        const engine::Behaviour& behaviour = *b;
        scriptDictionary[std::type_index(typeid(behaviour))].push_back({b.shared(), std::move(id)});
    }
}

void _Canvas::logMissing(const std::string& type) {
    engine::Log::info("Nenhum script do tipo " + type +
                      " encontrado nos objetos filhos do objeto que contém o script _Canvas.");
}

void _Canvas::logNoIdentifierInList(const std::string& type, const std::optional<std::string>& identifier) {
    engine::Log::info("Nenhum script do tipo " + type + " com o identificador " + identifier.value_or("") +
                      " encontrado na lista de scripts.");
}

void _Canvas::logNoIdentifierBelow(const std::string& type, const std::optional<std::string>& identifier) {
    engine::Log::info("Nenhum script do tipo " + type + " com o identificador " + identifier.value_or("") +
                      " encontrado nos objetos filhos do objeto que contém o script _Canvas.");
}

}  // namespace toolkit
