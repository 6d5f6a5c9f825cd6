/*
 * Reads one phrase record and works out which file holds the phrases of the current language, the
 * code coming from a translated term rather than from a language setting.
 */
#include "game/frontend/Menu_CL_FraseDoDia.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/localization.hpp"

namespace game {

Menu_CL_FraseDoDia Menu_CL_FraseDoDia::fromJson(const engine::JsonRecord& record) {
    Menu_CL_FraseDoDia r;
    r._Referencia = record.getString("Referencia");
    r._Frase = record.getString("Frase");
    return r;
}

// The code "EN" gives "DayPhrase\FraseDia_EN".
std::string Menu_CL_FraseDoDia::_PhraseFileName(std::string_view languageCode) {
    return "DayPhrase\\FraseDia_" + std::string(languageCode);
}

std::optional<std::string> Menu_CL_FraseDoDia::_FileLanguageCode(std::string_view user) {
    // The engine's existence is tested before current() is used, so without an engine the result
    // is none, with a logged error.
    auto* localization =
        engine::Engine::exists() ? engine::Engine::current().findService<engine::Localization>() : nullptr;
    auto code = localization ? localization->translate("PT") : std::nullopt;
    if (!code)
        engine::Log::error(std::string(user) +
                           ": there is no translation of the term \"PT\" to name the language's files");
    return code;
}

}  // namespace game
