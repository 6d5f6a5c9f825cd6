/*
 * Finds the level to play and loads its record during the wake step. The stored number picks the
 * entry, the translated language code picks the file, and the chosen entry ends up in
 * _LevelHere_Data. The step is written to run more than once, and each reading that gets past the
 * canvas check starts from a cleared record. Callers should ask _HasLevel() before using the data.
 */
#include "game/wordsearch/WS_LevelManager.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/localization.hpp"
#include "game/config/_GamePath.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_JSon.hpp"
#include "toolkit/core/_PPrefsExt.hpp"
#include "toolkit/core/_SafeLoadScene.hpp"
#include "toolkit/ui/Sc_FlexibleGridLayout.hpp"

namespace game {

void WS_LevelManager::OnWake() {
    _ResetedInstance<WS_LevelManager>::OnWake();

    // Before the registry has registered, the first reading stops here; the second reads.
    const auto& canvas = toolkit::_Canvas::_();
    // The count goes up before the canvas check, so a first reading that stops there still uses up
    // the one silent return.
    const bool firstReading = readings_++ == 0;
    if (!canvas) {
        // Only the first reading may come before the registry; later ones would build nothing.
        if (!firstReading)
            engine::Log::error("WS_LevelManager: there is no canvas registry (_Canvas) in the scene; the level is not read");
        return;
    }
    if (auto grid = canvas->_Get<toolkit::Sc_FlexibleGridLayout>()) grid->_Columns = _Y;

    // Clearing first means a reading that fails further down cannot leave the previous record in
    // place.
    hasLevel_ = false;
    _LevelHere_Data = {};
    _LevelHereNumber = toolkit::_PPrefsExt::_HasntKeyGetDefault(_GamePath::_WordSearchLevel(), 1);
    if (_LevelHereNumber < 1) {
        engine::Log::error("WS_LevelManager: the level number " + std::to_string(_LevelHereNumber) +
                           " is below 1; level 1 is played");
        _LevelHereNumber = 1;
    }

    auto* localization = engine::Engine::current().findService<engine::Localization>();
    // A missing localization service and a missing translation both become nullopt and share one
    // failure path.
    const auto code = localization ? localization->translate("PT") : std::nullopt;
    if (!code) {
        NoLevel("there is no translation of the term \"PT\" for the level file's name");
        return;
    }
    const std::string file = WS_CL_LevelData::_LevelFileName(*code);
    auto levels = toolkit::_JSon::_DeserializeArrayJson<WS_CL_LevelData>(file);
    if (!levels) {
        NoLevel("the level file \"" + file + "\" is missing or is not a list of levels");
        return;
    }
    // Level numbers start at 1 and list indexes at 0: with 3 records, level 3 takes index 2 and
    // level 4 ends here, as does level 1 of an empty list. The cast is sound because the number
    // was raised to at least 1 above.
    if (static_cast<std::size_t>(_LevelHereNumber) > levels->size()) {
        NoLevel("level " + std::to_string(_LevelHereNumber) + " is past the last level (" +
                std::to_string(levels->size()) + ") of \"" + file + "\"");
        return;
    }
    _LevelHere_Data = std::move((*levels)[static_cast<std::size_t>(_LevelHereNumber - 1)]);
    hasLevel_ = true;
    const std::string where = "level " + std::to_string(_LevelHereNumber) + " of \"" + file + "\"";
    // A record lacking either field still counts as a level; the gaps are filled so that both
    // optionals hold a value afterwards.
    if (!_LevelHere_Data.Frase) {
        engine::Log::error("WS_LevelManager: " + where + " has no \"Frase\"; its passage is empty");
        _LevelHere_Data.Frase = std::string();
    }
    if (!_LevelHere_Data.Palavras) {
        engine::Log::error("WS_LevelManager: " + where + " has no \"Palavras\"; it has no words to find");
        _LevelHere_Data.Palavras.emplace();
    }
}

// Does not touch hasLevel_ itself: it relies on OnWake having cleared it, and OnWake returns right
// after each call.
void WS_LevelManager::NoLevel(const std::string& why) {
    engine::Log::error("WS_LevelManager: " + why + "; back to the scene \"" + kMenuScene + "\"");
    toolkit::_SafeLoadScene::LoadScene(kMenuScene);
}

}  // namespace game
