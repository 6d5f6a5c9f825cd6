#pragma once
// The word list under the board: one label per level word, upper-cased; a found word's label
// turns ColorRemovedWord and keeps its text.
// Scene builder: set Pn_DownWord (the labels' parent, with its layout) and Pb_Word (a template
// whose root carries a Text); ColorRemovedWord may be changed.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/template.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class WS_DownWords : public toolkit::_ResetedInstance<WS_DownWords> {
public:
    // Scene values.
    engine::Handle<engine::Transform> Pn_DownWord;
    engine::TemplateRef Pb_Word;
    engine::Color ColorRemovedWord{0, 0, 0, 0.39f};

    // The labels in creation order.
    std::vector<engine::Handle<engine::Text>> _TP_Words;
    // The level's words as the file gives them, absent and empty entries included.
    std::vector<std::optional<std::string>> _OriginalWords;

    // Keeps the words and creates one label per word that is neither absent nor empty.
    void _PreencherPalavras(const std::vector<std::optional<std::string>>& palavras);

    // When palavraFormada is still to find and a label shows it, greys that label (the first
    // one not yet greyed, else the first) and answers true.
    bool _TryRemoveWord(const std::string& palavraFormada, const std::vector<std::string>& word2Find);
};

}  // namespace game
