/*
 * Fills a board in three chained steps: cells are created with their positions, stored in
 * maze._Maze by those positions, and given random letters through maze._CellAt. The order matters,
 * since the second step collects what the first created. The results live in the maze passed in,
 * not in the controller. The path test stands apart from the chain and compares the positions of
 * two cells.
 */
#include "game/wordsearch/WS_CellController.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/template.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"
#include "toolkit/core/_Array.hpp"
#include "toolkit/core/_Component.hpp"

namespace game {

WS_CellController& WS_CellController::_FitMazeWithCells(WS_Ins_Maze& maze) {
    toolkit::_Component::_ApagarFilhos(maze);
    const int X = maze._MazeSizeX();
    const int Y = maze._MazeSizeY();
    if (!maze._PB_Cell || !maze._Pn_Maze) {
        // A board without area needs no cells, so the missing values are reported only when both
        // sizes are positive.
        if (X > 0 && Y > 0)
            engine::Log::error("WS_Ins_Maze: the cell template (_PB_Cell) or the cell panel (_Pn_Maze) is not set",
                               maze.gameObject().name());
        return *this;
    }
    // With X = 3 and Y = 2 the order of (x, y) is (0,0), (0,1), (1,0), (1,1), (2,0), (2,1).
    for (int x = 0; x < X; ++x)
        for (int y = 0; y < Y; ++y) {
            auto go = engine::instantiate(*maze._PB_Cell, maze._Pn_Maze);
            if (!go) continue;
            if (auto cell = go->getComponent<WS_Cell>()) {
                cell->_SetPos(x, y);
            } else {
                engine::Log::error("WS_Ins_Maze: the cell template carries no WS_Cell", go->name());
            }
        }
    return *this;
}

WS_CellController& WS_CellController::_SetCellInMaze(WS_Ins_Maze& maze) {
    if (!maze._Pn_Maze) return *this;
    for (auto& cell : maze._Pn_Maze->getComponentsInChildren<WS_Cell>(false)) {
        // These positions become indices into _Maze below, so a cell outside the sizes must be
        // skipped before the access.
        if (cell->_PosY < 0 || cell->_PosY >= maze._MazeSizeY() || cell->_PosX < 0 || cell->_PosX >= maze._MazeSizeX()) {
            engine::Log::warning("WS_Ins_Maze: a cell lies outside the board and is left out", cell->gameObject().name());
            continue;
        }
        // The column comes first here: a cell with _PosX 2 and _PosY 0 goes to _Maze[0][2].
        maze._Maze[static_cast<std::size_t>(cell->_PosY)][static_cast<std::size_t>(cell->_PosX)] =
            cell->transform().self<engine::Transform>();
    }
    return *this;
}

WS_CellController& WS_CellController::_RandomAllCells(WS_Ins_Maze& maze) {
    for (int y = 0; y < maze._MazeSizeY(); ++y)
        for (int x = 0; x < maze._MazeSizeX(); ++x) {
            auto cell = maze._CellAt(x, y);
            // A position can be empty, for instance when its copy could not be created; the others
            // still get their letters.
            if (!cell) continue;
            auto letter = toolkit::_Array::_Random(maze._LetrasValidas);
            if (!letter) return *this;  // an empty list: logged by _Random, once
            cell->_SetLetter(*letter);
        }
    return *this;
}

bool WS_CellController::_CheckIsValidPath(const engine::Handle<WS_Cell>& cellOrigin,
                                          const engine::Handle<WS_Cell>& cellTarget) {
    if (!cellOrigin || !cellTarget) return false;
    const int dX = cellTarget->_PosX - cellOrigin->_PosX;
    const int dY = cellTarget->_PosY - cellOrigin->_PosY;
    // Equal absolute differences mean a diagonal, in any of its four directions. From (1,1), the
    // cell (4,4) differs by 3 and 3 and passes; (3,2) differs by 2 and 1 and is refused.
    return dX == 0 || dY == 0 || std::abs(dX) == std::abs(dY);
}

}  // namespace game
