/*
 * Looks up a language's two-letter code in a fixed table, falling back to the localization
 * service's current language when no name is given.
 */
#include "toolkit/ui/_MyI2DePara.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/localization.hpp"

namespace toolkit {

const std::vector<std::pair<std::string, std::string>>& _MyI2DePara::_DcDePara() {
    static const std::vector<std::pair<std::string, std::string>> table{
        {"English", "EN"}, {"Spanish", "ES"}, {"Portuguese", "PT"},
        {"French", "FR"},  {"Italian", "IT"}, {"German", "DE"},
    };
    return table;
}

std::optional<std::string> _MyI2DePara::_GetCurrentSigla(const std::string& Langugage) {
    std::string name = Langugage;
    // Without an engine or service the name stays empty, matches no row and ends in the logged
    // nullopt.
    if (name.empty() && engine::Engine::exists())
        if (auto* loc = engine::Engine::current().findService<engine::Localization>()) name = loc->currentLanguage();
    // The comparison is case-sensitive: "German" gives "DE", "german" gives none.
    for (auto& [language, code] : _DcDePara())
        if (language == name) return code;
    // Callers need a code to build resource names; say which language has none.
    engine::Log::info("Sigla não encontrada para o idioma: " + name);
    return std::nullopt;
}

}  // namespace toolkit
