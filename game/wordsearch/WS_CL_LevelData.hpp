#pragma once
// One level of a level file ("Stages\Stage_" + language code): the passage, its reference and
// the words to find, written as they stand in the passage. A key missing from the file leaves
// its property absent; a null entry of "Palavras" is an absent word.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/json_record.hpp"

namespace game {

class WS_CL_LevelData {
public:
    std::optional<std::string> Referencia;
    std::optional<std::string> Frase;
    std::optional<std::vector<std::optional<std::string>>> Palavras;

    // Keys matched exactly, then ignoring case; other keys ignored. A value of the wrong kind
    // is absent (logged); a non-text entry of "Palavras" is an absent word (logged).
    static WS_CL_LevelData fromJson(const engine::JsonRecord& record);

    // The level file of a language: "Stages\Stage_" + code.
    static std::string _LevelFileName(std::string_view languageCode);

    // The words, absent entries included; empty when "Palavras" is absent.
    std::vector<std::optional<std::string>> _Words() const;
};

}  // namespace game
