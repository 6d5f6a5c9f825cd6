#pragma once
// One record of a phrase file ("DayPhrase\FraseDia_" + language code): a JSON object with
// "Referencia" and "Frase"; other keys are ignored and a missing one leaves its field absent, so
// a level file reads as a phrase file too (the menu counts levels this way).
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/json_record.hpp"

namespace game {

class Menu_CL_FraseDoDia {
public:
    std::optional<std::string> _Referencia;
    std::optional<std::string> _Frase;

    static Menu_CL_FraseDoDia fromJson(const engine::JsonRecord& record);

    // "DayPhrase\FraseDia_" + code.
    static std::string _PhraseFileName(std::string_view languageCode);
    // The code that names the current language's phrase and level files: the translation of the
    // term "PT". None (logged, naming `user`) without localization or translation.
    static std::optional<std::string> _FileLanguageCode(std::string_view user);
};

}  // namespace game
