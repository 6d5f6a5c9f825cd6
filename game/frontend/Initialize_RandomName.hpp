#pragma once
// The nickname generator of the account form: an entry of the noun list, or an adjective, a blank
// and a noun, drawn from the packaged lists "AutomaticNicks/Adjetivos" + code and
// "AutomaticNicks/Pronomes" + code, the code being the language-code table's for the current
// language ("PT", "EN", ...). A language without a code or without its lists uses the Portuguese
// lists, and without those a built-in word, so a nickname always comes out. Blank lines and
// lines that are not valid UTF-8 are never drawn.
// Scene builder: put it below the canvas (the form finds it through the registry); set
// _TP_Here and IsGenerateOnInit to write a nickname there at start; _SetName is bindable.
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
}

namespace game {

class Initialize_RandomName : public engine::Behaviour {
public:
    static constexpr const char* NICKTEXT_PATH = "AutomaticNicks/";
    // The lists used when the current language has none.
    static constexpr const char* kFallbackCode = "PT";
    // The words used when no list can be read at all.
    static constexpr const char* kFallbackAdjective = "Fiel";
    static constexpr const char* kFallbackNoun = "Peregrino";

    // Scene values.
    bool IsGenerateOnInit = false;
    engine::Handle<engine::Text> _TP_Here;

    // 2: adjective + " " + noun; any other value: the noun alone. One entry is drawn from each
    // list (adjective first) on every call; each list is read once by this generator, at its
    // first draw, and kept (a missing or unreadable one as empty).
    std::string _GenerateName(int TipoNomeGerado = 0);
    // The same draw without a scene object; the lists are read for this draw.
    static std::string _Draw(int TipoNomeGerado = 0);
    // Writes _GenerateName(0) into _TP_Here.
    void _SetName();

    void start() override;

    // The entries of the packaged list `name` that can be a nickname: blank lines and lines
    // that are not valid UTF-8 are skipped (logged).
    static std::vector<std::string> _UsableEntries(const std::string& name);

private:
    // The entries of list + code, falling back as the header says; through `reader`'s kept
    // lists when given.
    static std::vector<std::string> Entries(const std::string& list, Initialize_RandomName* reader);
    static std::string Draw(int TipoNomeGerado, Initialize_RandomName* reader);
    // _UsableEntries(name), read at the first call only.
    const std::vector<std::string>& Usable(const std::string& name);

    std::map<std::string, std::vector<std::string>> lists_;
};

}  // namespace game
