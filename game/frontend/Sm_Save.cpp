#include "game/frontend/Sm_Save.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/frontend/Sm_RecordFile.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace game {

std::optional<_PlayerSaveData> Sm_Save::_PlayerSave() const {
    if (!kept_) {
        kept_ = Sm_RecordFile::_Load();
        ++decodes_;
    }
    return *kept_;
}

void Sm_Save::TestAddLevel() {
    const auto lock = toolkit::_SaveLoad::lockForChange();
    // Under the lock, the file as it is now: another game on the folder may have saved a win
    // since this scene read it.
    kept_.reset();
    auto record = _PlayerSave();
    if (!record) {
        engine::Log::error("Sm_Save: there is no player record to add a level to", objectName());
        return;
    }
    const int32_t key = record->_WordSearch ? static_cast<int32_t>(record->_WordSearch->size()) + 1 : 1;
    if (!record->_AddLevel(key)) return;
    // Set in place: one addition to the map, as the debug action has always written it.
    for (auto& [level, flags] : *record->_WordSearch)
        if (level == key) flags._LevelComplete = true;
    // A save that went through leaves the file holding this record; otherwise the file tells.
    if (Sm_RecordFile::_Save(*record))
        kept_ = std::move(record);
    else
        kept_.reset();
}

std::optional<_PlayerSaveData> Sm_Save::_ReadRecord(const char* user) {
    if (const auto& save = _(); save) return save->_PlayerSave();
    engine::Log::error(std::string(user) + ": the scene has no Sm_Save; the record file is read directly");
    return Sm_RecordFile::_Load();
}

}  // namespace game
