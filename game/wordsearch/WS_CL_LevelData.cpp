/*
 * Turns one JSON record into a level, keeping absent values distinct from empty ones, and builds
 * the level file's name from a language code.
 */
#include "game/wordsearch/WS_CL_LevelData.hpp"

#include "engine/core/log.hpp"

namespace game {

WS_CL_LevelData WS_CL_LevelData::fromJson(const engine::JsonRecord& record) {
    WS_CL_LevelData d;
    d.Referencia = record.getString("Referencia");
    d.Frase = record.getString("Frase");
    const nlohmann::json* words = record.find("Palavras");
    // A missing key or a value that is not a list leaves Palavras absent, whereas an empty list
    // makes it present with no entries.
    if (!words) return d;
    if (!words->is_array()) {
        engine::Log::warning("WS_CL_LevelData: \"Palavras\" is not a list of texts", record.source());
        return d;
    }
    std::vector<std::optional<std::string>> list;
    list.reserve(words->size());
    for (const auto& w : *words) {
        if (w.is_string()) {
            list.emplace_back(w.get<std::string>());
        } else {
            if (!w.is_null())
                engine::Log::warning("WS_CL_LevelData: an entry of \"Palavras\" is not a text", record.source());
            // The empty slot keeps later words at their index in the file: a text, a null and a
            // text give three entries, the last still at index 2.
            list.emplace_back(std::nullopt);
        }
    }
    d.Palavras = std::move(list);
    return d;
}

std::string WS_CL_LevelData::_LevelFileName(std::string_view languageCode) {
    return "Stages\\Stage_" + std::string(languageCode);
}

std::vector<std::optional<std::string>> WS_CL_LevelData::_Words() const {
    return Palavras ? *Palavras : std::vector<std::optional<std::string>>{};
}

}  // namespace game
