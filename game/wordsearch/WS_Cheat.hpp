#pragma once
// Debug aid: wins the level at once. Nothing in the game calls it; a debug hook or a test may.
#include "engine/core/behaviour.hpp"

namespace game {

class WS_Cheat : public engine::Behaviour {
public:
    // Runs the win sequence (WS_WinManager::_Ativar).
    void InstaWin();
};

}  // namespace game
