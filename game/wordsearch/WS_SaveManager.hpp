#pragma once
// The level scene's access to the player record: every call loads the record file afresh,
// and every award is a whole load-change-save cycle under the data folder's lock, so two
// games on one folder never lose each other's wins. No copy is kept between calls.
// Scene builder: add one anywhere in the level scene; it has no fields.
//   game::WS_SaveManager::_()->_AddTrophy(3);
#include <cstdint>
#include <optional>

#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class WS_SaveManager : public toolkit::_ResetedInstance<WS_SaveManager> {
public:
    // The record loaded from "SaveChar.dat"; none when there is no file or it cannot be read
    // (toolkit::_SaveLoad logs why).
    std::optional<_PlayerSaveData> _PlayerSave() const;

    // Marks Level won, opens Level + 1 when it has no entry, and saves. Without a record it
    // logs and changes nothing. True when the record was saved.
    bool _AddTrophy(int32_t Level);
    // Marks Level's clock and saves; without a record it logs and changes nothing.
    bool _AddClock(int32_t Level);
    // A win: the trophy (as _AddTrophy) and, when WithClock, the clock, in one load-change-save,
    // so the file never holds one award of a win without the other.
    bool _AddWin(int32_t Level, bool WithClock);
};

}  // namespace game
