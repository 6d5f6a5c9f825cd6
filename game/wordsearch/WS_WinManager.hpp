#pragma once
// The win sequence, run once when the level's last word is found: writes the end text (heading
// with the level number, the passage with every listed word in red, the reference), records
// the trophy and, when the countdown had not run out, the clock, opens the win panel group
// "WinGame" and, for level 1 on, shows the interstitial on a draw of 1..5 out of 1..9. A win
// for a level the level manager could not read is logged and records nothing.
// Scene builder: set TP_EndGameText (the end text label, usually inside the win panels); wire
// the next-level button to _NextLevel (and the scene load after it). Other code calls
//   game::WS_WinManager::_()->_Ativar();
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {
class Panel_ZoomMaster;
}

namespace game {

class WS_WinManager : public toolkit::_ResetedInstance<WS_WinManager> {
public:
    // Scene value.
    engine::Handle<engine::Text> TP_EndGameText;

    static constexpr const char* kWinPanelsId = "WinGame";
    static constexpr const char* kHeadingTerm = "Nível Completo:";
    static constexpr const char* kWordColor = "E70000";

    void _Ativar();
    // Stores level + 1 as the level to play; the scene's wiring loads the scene.
    void _NextLevel();

    // Frase with every occurrence of each listed word (in list order, case and accents as they
    // stand, without overlaps) wrapped in the red colour markup. One pass per word over the
    // passage marks the occurrences, one pass builds the result: text already coloured, the
    // markup included, is never searched again. Absent and empty words are skipped.
    static std::string _ColorWords(std::string_view Frase, const std::vector<std::optional<std::string>>& Palavras);

    // The whole end text for a level.
    static std::string _EndText(std::string_view Heading, int Level, std::string_view ColoredPassage,
                                std::string_view Referencia);

private:
    std::string TextoComPalavrasColoridas() const;
    void OpenWinPanels();
};

}  // namespace game
