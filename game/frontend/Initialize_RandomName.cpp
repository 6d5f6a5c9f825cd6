#include "game/frontend/Initialize_RandomName.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/text_checks.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/Sm_NameLabel.hpp"
#include "toolkit/nrbf/NrbfUtf8.hpp"
#include "toolkit/core/_Array.hpp"
#include "toolkit/core/_Resources.hpp"
#include "toolkit/ui/_MyI2DePara.hpp"

namespace game {

std::vector<std::string> Initialize_RandomName::_UsableEntries(const std::string& name) {
    auto entries = toolkit::_Resources::_Load(name);
    // A blank nickname shows as no name at all, and text that is not UTF-8 cannot be saved in
    // the record: such lines are never drawn.
    const auto bad = std::remove_if(entries.begin(), entries.end(), [](const std::string& e) {
        return !toolkit::NrbfUtf8::valid(e) || engine::isBlank(e);
    });
    if (const auto skipped = std::distance(bad, entries.end()); skipped > 0)
        engine::Log::warning("Initialize_RandomName: " + std::to_string(skipped) + " line(s) of the nickname list \"" +
                             name + "\" are blank or not valid UTF-8 and were skipped");
    entries.erase(bad, entries.end());
    return entries;
}

std::vector<std::string> Initialize_RandomName::Entries(const std::string& list, Initialize_RandomName* reader) {
    auto read = [reader](const std::string& name) { return reader ? reader->Usable(name) : _UsableEntries(name); };
    const std::optional<std::string> code = toolkit::_MyI2DePara::_GetCurrentSigla("");
    if (code) {
        auto entries = read(NICKTEXT_PATH + list + *code);
        if (!entries.empty()) return entries;
        if (*code == kFallbackCode) return entries;
    }
    engine::Log::warning(std::string("Initialize_RandomName: no nickname list \"") + NICKTEXT_PATH + list +
                         code.value_or("") + "\"; the " + kFallbackCode + " list is used");
    return read(NICKTEXT_PATH + list + kFallbackCode);
}

const std::vector<std::string>& Initialize_RandomName::Usable(const std::string& name) {
    auto it = lists_.find(name);
    if (it == lists_.end()) it = lists_.emplace(name, _UsableEntries(name)).first;
    return it->second;
}

std::string Initialize_RandomName::_GenerateName(int TipoNomeGerado) { return Draw(TipoNomeGerado, this); }

std::string Initialize_RandomName::_Draw(int TipoNomeGerado) { return Draw(TipoNomeGerado, nullptr); }

std::string Initialize_RandomName::Draw(int TipoNomeGerado, Initialize_RandomName* reader) {
    const auto adjectives = Entries("Adjetivos", reader);
    const auto nouns = Entries("Pronomes", reader);
    auto adjective = adjectives.empty() ? std::optional<std::string>() : toolkit::_Array::_Random(adjectives);
    auto noun = nouns.empty() ? std::optional<std::string>() : toolkit::_Array::_Random(nouns);
    if (!adjective || !noun)
        engine::Log::error("Initialize_RandomName: a nickname list is missing or empty; a built-in word is used");
    const std::string a = adjective.value_or(kFallbackAdjective);
    const std::string n = noun.value_or(kFallbackNoun);
    return TipoNomeGerado == 2 ? a + " " + n : n;
}

void Initialize_RandomName::_SetName() {
    const std::string name = _GenerateName(0);
    if (!_TP_Here) {
        engine::Log::error("Initialize_RandomName: _TP_Here is not set; the nickname is not shown", objectName());
        return;
    }
    Sm_NameLabel::_Write(*_TP_Here, name);
}

void Initialize_RandomName::start() {
    if (IsGenerateOnInit) _SetName();
}

}  // namespace game
