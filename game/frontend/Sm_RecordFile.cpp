/*
 * Loads and saves the player record, reducing the outcome of a load to a record or nothing. A file
 * that fails to load is first renamed within its own folder, so that later loads no longer meet it
 * and a later save does not overwrite it.
 */
#include "game/frontend/Sm_RecordFile.hpp"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "toolkit/core/_CorePath.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace game {
namespace fs = std::filesystem;

namespace {

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct rather than the shared one that localtime returns. The
    // formatted stamp takes 15 characters, well within the buffer.
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

std::optional<_PlayerSaveData> Sm_RecordFile::_Load() {
    const std::string& name = toolkit::_CorePath::_DataSaveCharacter();
    auto result = toolkit::_SaveLoad::_TryLoad<_PlayerSaveData>(name);
    if (result.status == toolkit::_SaveLoad::_LoadStatus::Loaded) return std::move(result.record);
    // Any status other than Loaded or Failed falls through to "no record" without touching a file.
    if (result.status == toolkit::_SaveLoad::_LoadStatus::Failed) {
        // A broken file would stop every later start; keep it for inspection and start afresh.
        if (auto path = toolkit::_SaveLoad::_FullPath(name)) {
            std::error_code ec;
            // Something other than a regular file, such as a directory, stays where it is. With
            // the error code passed in, a failed check answers false instead of throwing.
            if (fs::is_regular_file(*path, ec)) {
                if (auto aside = _SetAside(*path))
                    engine::Log::warning("Sm_RecordFile: the player record " + *path +
                                         " could not be read; it was moved to " + *aside +
                                         " and the game starts as on a first launch");
            }
        }
    }
    return std::nullopt;
}

bool Sm_RecordFile::_Save(const _PlayerSaveData& record) {
    return toolkit::_SaveLoad::_Save(record, toolkit::_CorePath::_DataSaveCharacter());
}

std::optional<std::string> Sm_RecordFile::_SetAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + timestamp();
    std::error_code ec;
    std::string target = base;
    // Tries the plain name, then "-1" up to "-999". An error from the check counts as a taken
    // name, because a rename onto an existing file could replace it; the loop gives up once n
    // reaches 1000.
    for (int n = 1; fs::exists(target, ec) || ec; ++n) {
        if (n > 999) {
            engine::Log::error("Sm_RecordFile: found no free name beside " + path + " to move it aside");
            return std::nullopt;
        }
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    // The file is then still at its old path, yet _Load answers none all the same.
    if (ec) {
        engine::Log::error("Sm_RecordFile: the unreadable player record " + path + " could not be moved to " +
                           target + ": " + ec.message() + "; a new account will replace it");
        return std::nullopt;
    }
    return target;
}

}  // namespace game
