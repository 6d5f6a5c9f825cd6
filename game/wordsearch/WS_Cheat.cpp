/*
 * Starts the win sequence directly through the scene's WS_WinManager, or logs a warning when there
 * is none.
 */
#include "game/wordsearch/WS_Cheat.hpp"

#include "engine/core/log.hpp"
#include "game/wordsearch/WS_WinManager.hpp"

namespace game {

void WS_Cheat::InstaWin() {
    if (auto win = WS_WinManager::_())
        win->_Ativar();
    else
        engine::Log::warning("WS_Cheat: sem WS_WinManager", objectName());
}

}  // namespace game
