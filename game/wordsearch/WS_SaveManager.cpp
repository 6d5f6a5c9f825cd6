#include "game/wordsearch/WS_SaveManager.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "toolkit/core/_CorePath.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace game {
namespace {

void logNoRecord(const char* award, int32_t Level, bool plural = false) {
    engine::Log::warning(std::string("WS_SaveManager: nenhum registro do jogador; ") + award + " do nível " +
                         std::to_string(Level) + (plural ? " não foram registrados" : " não foi registrado"));
}

}  // namespace

std::optional<_PlayerSaveData> WS_SaveManager::_PlayerSave() const {
    return toolkit::_SaveLoad::_Load<_PlayerSaveData>(toolkit::_CorePath::_DataSaveCharacter());
}

bool WS_SaveManager::_AddTrophy(int32_t Level) { return _AddWin(Level, false); }

bool WS_SaveManager::_AddWin(int32_t Level, bool WithClock) {
    const auto lock = toolkit::_SaveLoad::lockForChange();
    auto record = _PlayerSave();
    if (!record) {
        logNoRecord(WithClock ? "o troféu e o relógio" : "o troféu", Level, WithClock);
        return false;
    }
    record->_AddTrophy(Level);
    // Level + 1 would overflow past the last representable level: nothing to open there.
    if (Level < INT32_MAX) record->_AddLevel(Level + 1);
    if (WithClock) record->_AddClock(Level);
    return toolkit::_SaveLoad::_Save(*record, toolkit::_CorePath::_DataSaveCharacter());
}

bool WS_SaveManager::_AddClock(int32_t Level) {
    const auto lock = toolkit::_SaveLoad::lockForChange();
    auto record = _PlayerSave();
    if (!record) {
        logNoRecord("o relógio", Level);
        return false;
    }
    record->_AddClock(Level);
    return toolkit::_SaveLoad::_Save(*record, toolkit::_CorePath::_DataSaveCharacter());
}

}  // namespace game
