#pragma once
// Builds the board's cells (chained: _FitMazeWithCells, _SetCellInMaze, _RandomAllCells) and
// tests whether a selection runs straight.
#include "engine/core/handle.hpp"

namespace game {

class WS_Cell;
class WS_Ins_Maze;

class WS_CellController {
public:
    // Destroys every child of the board's object, then creates one cell per position under
    // maze._Pn_Maze, _PosX-major: the k-th cell has _PosX = k / Y and _PosY = k % Y.
    WS_CellController& _FitMazeWithCells(WS_Ins_Maze& maze);
    // Stores every active cell below maze._Pn_Maze at _Maze[_PosY][_PosX].
    WS_CellController& _SetCellInMaze(WS_Ins_Maze& maze);
    // A filler letter drawn uniformly from maze._LetrasValidas on every cell.
    WS_CellController& _RandomAllCells(WS_Ins_Maze& maze);

    // Same row, same column or same diagonal (the same cell included); false for a missing cell.
    static bool _CheckIsValidPath(const engine::Handle<WS_Cell>& cellOrigin, const engine::Handle<WS_Cell>& cellTarget);
};

}  // namespace game
