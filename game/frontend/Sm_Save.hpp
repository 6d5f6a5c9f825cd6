#pragma once
// The menu's access to the player record: the file is read and decoded once per scene, at the
// first read, and every read of _PlayerSave gives an independent copy of that record, or none
// when there is no readable record. A save made through this accessor reads the file afresh
// under the data folder's lock and keeps the record it wrote (or, when the save failed, reads
// the file again next time); the menu saves the record in no other way.
// Scene builder: one per "Menu" scene, on any object.
#include <optional>

#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class Sm_Save : public toolkit::_ResetedInstance<Sm_Save> {
public:
    std::optional<_PlayerSaveData> _PlayerSave() const;
    // How many times this accessor has read and decoded the record file.
    int _Decodes() const { return decodes_; }

    // Debug button: adds a won level (no clock) under the key entry count + 1 and saves; nothing
    // happens when that key is already taken. No next-level entry is added.
    void TestAddLevel();

    // The scene's accessor, or a direct read of the file when the scene has none (logged).
    static std::optional<_PlayerSaveData> _ReadRecord(const char* user);

private:
    // Set once the file was read: the record, or none.
    mutable std::optional<std::optional<_PlayerSaveData>> kept_;
    mutable int decodes_ = 0;
};

}  // namespace game
