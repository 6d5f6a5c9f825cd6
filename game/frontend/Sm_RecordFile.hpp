#pragma once
// The player record file as the front end reads it: "SaveChar.dat" through toolkit::_SaveLoad.
// A file that was read whole but does not decode (corrupt, truncated, of another shape) is moved
// aside beside it as "SaveChar.dat.corrupt-<YYYYMMDD-HHMMSS>" (never deleted) and read as
// missing, so the game goes on as on a first launch. A file that is there but could not be read
// at all (no access, a read error, not a file, too large) may be whole: it is left in place and
// read as unusable, and nothing may write a fresh record over it.
//   auto record = game::Sm_RecordFile::_Load();  // none: first launch, or an unusable file
#include <optional>
#include <string>

#include "game/config/_PlayerSaveData.hpp"

namespace game {

class Sm_RecordFile {
public:
    enum class State { Loaded, Missing, Unusable };
    struct Reading {
        State state = State::Missing;
        std::optional<_PlayerSaveData> record;  // set only when Loaded
    };

    // The record, or none when there is no readable file.
    static std::optional<_PlayerSaveData> _Load();
    // As _Load, telling a file that is there but cannot be used from a missing one.
    static Reading read();
    // Writes the record whole; false (logged) when nothing was written.
    static bool _Save(const _PlayerSaveData& record);

    // Moves the corrupt file at `path` to a free "<path>.corrupt-<stamp>" name; the name used,
    // or none (logged) when it could not be moved.
    static std::optional<std::string> _SetAside(const std::string& path);
};

}  // namespace game
