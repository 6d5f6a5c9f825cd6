/*
 * Creates the upper-cased word labels for a level and later marks one as found when a formed word
 * matches its text. The label's colour is the sole record of having been found, so _TryRemoveWord
 * reads it back to choose between labels with the same text.
 */
#include "game/wordsearch/WS_DownWords.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "toolkit/core/TextCase.hpp"

namespace game {

void WS_DownWords::_PreencherPalavras(const std::vector<std::optional<std::string>>& palavras) {
    // Stored before the checks, so the words are kept even when no label can be made.
    _OriginalWords = palavras;
    if (!Pb_Word || !Pn_DownWord) {
        engine::Log::error("WS_DownWords: the word template (Pb_Word) or its parent (Pn_DownWord) is not set");
        return;
    }
    for (const auto& w : palavras) {
        if (!w || w->empty()) continue;
        auto go = engine::instantiate(*Pb_Word, Pn_DownWord->gameObjectHandle());
        if (!go) continue;
        auto label = go->getComponent<engine::Text>();
        if (!label) {
            engine::Log::error("WS_DownWords: the word template's root carries no Text", go->name());
            continue;
        }
        label->setText(toolkit::TextCase::upper(*w));
        _TP_Words.push_back(label);
    }
}

bool WS_DownWords::_TryRemoveWord(const std::string& palavraFormada, const std::vector<std::string>& word2Find) {
    // The comparison is exact, here and against the upper-cased labels, so the formed word must
    // already be in upper case. The list is not changed here; taking the word off it is left to
    // the caller.
    if (std::find(word2Find.begin(), word2Find.end(), palavraFormada) == word2Find.end()) return false;
    engine::Handle<engine::Text> first;
    engine::Handle<engine::Text> chosen;
    for (auto& label : _TP_Words) {
        if (!label || label->text() != palavraFormada) continue;
        if (!first) first = label;
        // When two labels show the same word, the first find greys the first label and the second
        // find greys the second.
        if (label->color() != ColorRemovedWord) {
            chosen = label;
            break;
        }
    }
    // With all matching labels already grey, the first is coloured again and the answer is still
    // true.
    if (!chosen) chosen = first;
    if (!chosen) return false;
    chosen->setColor(ColorRemovedWord);
    return true;
}

}  // namespace game
