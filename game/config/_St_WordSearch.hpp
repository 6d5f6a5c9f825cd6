#pragma once
// Progress of one level in the player record: won (a trophy), and won before its countdown ran
// out (a clock). The default value has both false: an open level not yet won.
#include "toolkit/nrbf/NrbfClassLayout.hpp"
#include "toolkit/nrbf/NrbfMemberType.hpp"

namespace game {

struct _St_WordSearch {
    bool _LevelComplete = false;
    bool _HasClock = false;

    bool operator==(const _St_WordSearch&) const = default;

    // How the record file declares this value type (a class of the game's library).
    static toolkit::NrbfMemberType nrbfType();
    // Its class record: "_LevelComplete" then "_HasClock", one-byte Booleans.
    static toolkit::NrbfClassLayout nrbfLayout();
};

}  // namespace game
