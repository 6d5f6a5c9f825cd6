#include "game/frontend/Sm_RecordFile.hpp"

#include "engine/core/log.hpp"
#include "engine/services/safe_file.hpp"
#include "toolkit/core/_CorePath.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace game {
std::optional<_PlayerSaveData> Sm_RecordFile::_Load() { return read().record; }

Sm_RecordFile::Reading Sm_RecordFile::read() {
    const std::string& name = toolkit::_CorePath::_DataSaveCharacter();
    auto result = toolkit::_SaveLoad::_TryLoad<_PlayerSaveData>(name);
    if (result.status == toolkit::_SaveLoad::_LoadStatus::Loaded) return {State::Loaded, std::move(result.record)};
    if (result.status == toolkit::_SaveLoad::_LoadStatus::Unreadable) return {State::Unusable, std::nullopt};
    if (result.status == toolkit::_SaveLoad::_LoadStatus::Corrupt) {
        // Read whole and broken: it would stop every later start; keep it for inspection and
        // start afresh. Only such a file is moved: one that could not be read at all (no access,
        // a passing fault) may be whole, and stays where it is.
        if (auto path = toolkit::_SaveLoad::_FullPath(name)) {
            if (auto aside = _SetAside(*path)) {
                engine::Log::warning("Sm_RecordFile: the player record " + *path + " could not be read; it was moved to " +
                                     *aside + " and the game starts as on a first launch");
            } else {
                return {State::Unusable, std::nullopt};  // still in place: nothing may replace it
            }
        }
    }
    return {State::Missing, std::nullopt};
}

bool Sm_RecordFile::_Save(const _PlayerSaveData& record) {
    return toolkit::_SaveLoad::_Save(record, toolkit::_CorePath::_DataSaveCharacter());
}

std::optional<std::string> Sm_RecordFile::_SetAside(const std::string& path) {
    std::string why;
    if (auto aside = engine::safe_file::moveAside(path, "corrupt", why)) return aside->string();
    engine::Log::error("Sm_RecordFile: the unreadable player record " + path + " could not be moved aside: " + why +
                       "; it is kept where it is");
    return std::nullopt;
}

}  // namespace game
