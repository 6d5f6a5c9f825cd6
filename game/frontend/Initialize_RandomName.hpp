#pragma once
// The nickname generator of the account form: an entry of the noun list, or an adjective, a blank
// and a noun, drawn from the packaged lists "AutomaticNicks/Adjetivos" + code and
// "AutomaticNicks/Pronomes" + code, the code being the language-code table's for the current
// language ("PT", "EN", ...). A language without a code or without its lists uses the Portuguese
// lists, and without those a built-in word, so a nickname always comes out. Blank lines and
// lines that are not valid UTF-8 are never drawn.
// Scene builder: put it below the canvas (the form finds it through the registry); set
// _TP_Here and IsGenerateOnInit to write a nickname there at start; _SetName is bindable.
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

    // 2: adjective + " " + noun; any other value: the noun alone. Both lists are read and one
    // entry is drawn from each (adjective first) on every call.
    std::string _GenerateName(int TipoNomeGerado = 0);
    // The same draw without a scene object.
    static std::string _Draw(int TipoNomeGerado = 0);
    // Writes _GenerateName(0) into _TP_Here.
    void _SetName();

    void start() override;

    // The entries of the packaged list `name` that can be a nickname: blank lines and lines
    // that are not valid UTF-8 are skipped (logged).
    static std::vector<std::string> _UsableEntries(const std::string& name);

private:
    // The entries of list + code, falling back as the header says.
    static std::vector<std::string> Entries(const std::string& list);
};

}  // namespace game
