/*
 * Starts a level once its scene is up. It has the level manager read again, then passes one word
 * list to both the on-screen list and the board, and reports the level number last.
 */
#include "game/wordsearch/WS_StartManager.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "game/wordsearch/WS_DownWords.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"
#include "game/wordsearch/WS_LevelManager.hpp"
#include "toolkit/ads/_FireBaseParameter.hpp"

namespace game {

std::string WS_StartManager::_TwoDigits(std::int32_t number) {
    char buf[16];
    // Pads to at least two digits: 7 becomes "07" and 123 stays "123".
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(number));
    return buf;
}

void WS_StartManager::start() {
    const auto& levels = WS_LevelManager::_();
    if (!levels) {
        engine::Log::error("WS_StartManager: there is no level manager (WS_LevelManager) in the scene");
        return;
    }
    levels->_ForceAwake();
    if (!levels->_HasLevel()) return;  // the level manager has logged why and asked for the menu

    if (TP_LevelLoad) TP_LevelLoad->setText(_TwoDigits(levels->_LevelHereNumber));
    const auto words = levels->_LevelHere_Data._Words();
    // The list is filled before the board is built, because building may already ask it to remove
    // a word that found no room.
    if (const auto& list = WS_DownWords::_())
        list->_PreencherPalavras(words);
    else
        engine::Log::error("WS_StartManager: there is no word list (WS_DownWords) in the scene");
    if (const auto& board = WS_Ins_Maze::_())
        board->_Init(words, levels->_X, levels->_Y);
    else
        engine::Log::error("WS_StartManager: there is no board (WS_Ins_Maze) in the scene");
    toolkit::_FireBaseParameter::_SetLevelHere(levels->_LevelHereNumber);
}

}  // namespace game
