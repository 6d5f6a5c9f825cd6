#pragma once
// Knows the level being played and holds its record. Its wake step sets the board's grid layout
// to _Y columns, reads the level number ("WordSearchLevel", 1 when missing, then stored) and
// takes that level's record from the level file of the current language. The start manager
// runs the wake step again once every object of the scene has woken.
//
// Failures (logged as errors): a number below 1 plays level 1; a number past the last level,
// a missing or unreadable level file, or no language code leave no level and request the
// scene "Menu"; a record without "Frase" has an empty passage, one without "Palavras" no words;
// a reading after the first that finds no canvas registry reads nothing.
//
// Scene builder: put it on the level scene's canvas (or any object); set _X (rows) and _Y
// (columns) of the board.
#include <cstdint>

#include "game/wordsearch/WS_CL_LevelData.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class WS_LevelManager : public toolkit::_ResetedInstance<WS_LevelManager> {
public:
    static constexpr const char* kMenuScene = "Menu";

    // Scene values.
    std::int32_t _X = 0;
    std::int32_t _Y = 0;

    std::int32_t _LevelHereNumber = 0;
    WS_CL_LevelData _LevelHere_Data;

    // Whether the latest reading found the level's record.
    bool _HasLevel() const { return hasLevel_; }

protected:
    void OnWake() override;

private:
    // Leaves no level and asks for the menu.
    void NoLevel(const std::string& why);

    bool hasLevel_ = false;
    int readings_ = 0;
};

}  // namespace game
