#pragma once
// The menu's access to the player record: every read of _PlayerSave loads the file afresh and
// gives an independent copy, or none when there is no readable record.
// Scene builder: one per "Menu" scene, on any object.
#include <optional>

#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class Sm_Save : public toolkit::_ResetedInstance<Sm_Save> {
public:
    std::optional<_PlayerSaveData> _PlayerSave() const;

    // Debug button: adds a won level (no clock) under the key entry count + 1 and saves; nothing
    // happens when that key is already taken. No next-level entry is added.
    void TestAddLevel();

    // The scene's accessor, or a direct read of the file when the scene has none (logged).
    static std::optional<_PlayerSaveData> _ReadRecord(const char* user);
};

}  // namespace game
