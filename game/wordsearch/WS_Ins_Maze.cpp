#include "game/wordsearch/WS_Ins_Maze.hpp"

#include <algorithm>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_checks.hpp"
#include "game/wordsearch/WS_DownWords.hpp"
#include "game/wordsearch/WS_WinManager.hpp"
#include "toolkit/core/TextCase.hpp"

namespace game {

WS_Ins_Maze::WS_Ins_Maze() {
    _LetrasValidas = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
                      "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Ç", "Á", "É", "Ã"};
}

void WS_Ins_Maze::_Init(const std::vector<std::optional<std::string>>& words2Find, std::int32_t mazeSizeX,
                        std::int32_t mazeSizeY) {
    if (mazeSizeX < 0 || mazeSizeY < 0) {
        engine::Log::error("WS_Ins_Maze: a board extent below 0 is taken as 0", gameObject().name());
        mazeSizeX = std::max(mazeSizeX, 0);
        mazeSizeY = std::max(mazeSizeY, 0);
    }
    _Maze.assign(static_cast<std::size_t>(mazeSizeY),
                 std::vector<engine::Handle<engine::Transform>>(static_cast<std::size_t>(mazeSizeX)));

    Words2Find.clear();
    for (const auto& w : words2Find)
        if (w && !w->empty() && !engine::isBlank(*w)) Words2Find.push_back(toolkit::TextCase::upper(*w));

    building_ = true;
    _CellController._FitMazeWithCells(*this)._SetCellInMaze(*this)._RandomAllCells(*this);
    // A copy: an unplaceable word leaves Words2Find while the list is walked.
    _Organizador._SetWordsInmaze(Words2Find, *this);
    if (Words2Find.empty() && !winPending_) {
        // Nothing to find would make a level that cannot end: it is won, as one whose words
        // all failed to fit.
        engine::Log::warning("WS_Ins_Maze: the level has no word to find; it is won at once", gameObject().name());
        CheckGameOver();
    }
    building_ = false;
}

bool WS_Ins_Maze::_VerificarMatch(const std::string& palavraFormada) {
    bool found = false;
    if (const auto& list = WS_DownWords::_()) {
        found = list->_TryRemoveWord(palavraFormada, Words2Find);
    } else {
        // Without a word list the level could never be won; the board's own list decides.
        engine::Log::error("WS_Ins_Maze: there is no word list (WS_DownWords) in the scene");
        found = std::find(Words2Find.begin(), Words2Find.end(), palavraFormada) != Words2Find.end();
    }
    if (!found) return false;
    Words2Find.erase(std::find(Words2Find.begin(), Words2Find.end(), palavraFormada));
    CheckGameOver();
    return true;
}

engine::Handle<engine::Transform> WS_Ins_Maze::_MazeAt(int posX, int posY) const {
    // Arguments come as (X, Y) but the grid is indexed row first: on a board of X = 3 and Y = 5,
    // (2, 4) reads _Maze[4][2] and (4, 2) is outside.
    if (posY < 0 || posY >= _MazeSizeY() || posX < 0 || posX >= _MazeSizeX()) return {};
    return _Maze[static_cast<std::size_t>(posY)][static_cast<std::size_t>(posX)];
}

engine::Handle<WS_Cell> WS_Ins_Maze::_CellAt(int posX, int posY) const {
    auto tr = _MazeAt(posX, posY);
    if (!tr) return {};
    return tr->getComponent<WS_Cell>();
}

void WS_Ins_Maze::update() {
    if (!winPending_) return;
    // Cleared before the win runs, so a deferred win is not started again on the next frame.
    winPending_ = false;
    RunWin();
}

void WS_Ins_Maze::CheckGameOver() {
    if (!Words2Find.empty()) return;
    // During the build the win panels may not have collected themselves yet: wait for them.
    if (building_) {
        winPending_ = true;
        return;
    }
    RunWin();
}

void WS_Ins_Maze::RunWin() {
    if (const auto& win = WS_WinManager::_()) {
        // A failing win sequence must not cut the found word's line and stars.
        engine::guarded("WS_WinManager._Ativar", [&] { win->_Ativar(); });
    } else {
        engine::Log::error("WS_Ins_Maze: there is no win manager (WS_WinManager) in the scene");
    }
    // Raised on both branches, so listeners hear of the win even in a scene without a win manager.
    _OnWin.invoke();
}

}  // namespace game
