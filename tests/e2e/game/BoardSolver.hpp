#pragma once
// Reads the level scene's board back from a dump and finds the listed words in it, so a test can
// drag over them like a player would.
//
//   auto board = e2e::Board::fromDump(r.dump, &why);          // grid from the cells' rects
//   auto plan = e2e::planSolve(*board, e2e::wordList(r.dump), *r.dump.screen(), 45);
//   app.play({.scene = "Game_1", .frames = plan.end + 60, .input = plan.input});
//
// Letters are compared as the game compares them: the upper-cased word against the cells' texts,
// one UTF-8 letter per cell. Runs are searched in all eight directions, the three the game places
// words in (down, right, down-right) first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../AppRun.hpp"

namespace e2e {

inline const std::string kCellPath = "Canvas/BoardFrame/Maze/Cell(Clone)";
inline const std::string kWordPath = "Canvas/Words/Word(Clone)";

struct GridPos {
    int row = 0, col = 0;  // screen row from the top, screen column from the left
    bool operator==(const GridPos&) const = default;
};

struct BoardCell {
    GridPos pos;
    std::string letter;
    Rect rect;  // world units
};

// A straight run of cells: `length` cells from `from`, one (dRow, dCol) step apart.
struct WordRun {
    std::string word;
    GridPos from, to;
    int dRow = 0, dCol = 0, length = 0;
    std::vector<GridPos> cells() const;
};

class Board {
public:
    // None, and why, when the dump has no cells or they do not fill a whole grid.
    static std::optional<Board> fromDump(const Dump& dump, std::string* why = nullptr);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    const BoardCell& at(GridPos p) const { return cells_[static_cast<std::size_t>(p.row * cols_ + p.col)]; }
    bool inside(GridPos p) const { return p.row >= 0 && p.col >= 0 && p.row < rows_ && p.col < cols_; }
    // One line per row, letters side by side: for failure messages.
    std::string text() const;
    // The letters of a straight path, read from `from` to `to`; empty when not straight.
    std::string spell(GridPos from, GridPos to) const;
    // Every run that spells the word (upper-cased first), placing directions first.
    std::vector<WordRun> find(std::string_view word) const;

private:
    int rows_ = 0, cols_ = 0;
    std::vector<BoardCell> cells_;  // row-major
};

// One string per UTF-8 letter.
std::vector<std::string> utf8Letters(std::string_view utf8);
// Upper case for ASCII and the Latin-1 letters (à..þ but ÷): all the level files use.
std::string upperCase(std::string_view utf8);
// The word list's texts, in their order.
std::vector<std::string> wordList(const Dump& dump);

// A world point as a script point (pixels from the top-left), for a picture of this size.
struct ScreenPoint {
    float x = 0, y = 0;
};
ScreenPoint toScreen(const Rect& screen, float wx, float wy, int width = 540, int height = 960);
std::string pointLine(long frame, const char* action, ScreenPoint p);

// Press on the first cell, one move per further cell `step` frames apart, release `step` frames
// after the last move. `released` gets the frame of the release. Points are for a picture of
// width x height pixels.
std::vector<std::string> dragOver(const Board& board, const Rect& screen, const std::vector<GridPos>& cells, long frame,
                                  long step, long* released = nullptr, int width = 540, int height = 960);

struct SolveStep {
    WordRun run;
    long press = 0, last = 0;             // the press and the frame the pointer reaches the last cell
    std::vector<std::string> alsoFound;   // other listed words that a prefix of this drag spells
};
struct SolvePlan {
    std::vector<std::string> input;      // script lines
    std::vector<SolveStep> steps;
    std::vector<std::string> unplaced;   // listed words with no run on the board
    long end = 0;                        // the frame of the last release
    bool complete() const { return unplaced.empty(); }
};
// Drags every listed word once, in list order, from `start`, as the game would see it: a word that
// an earlier drag found on its way (a prefix of it spells that word) is not dragged again.
SolvePlan planSolve(const Board& board, const std::vector<std::string>& words, const Rect& screen, long start,
                    long step = 2, long gap = 4, int width = 540, int height = 960);

}  // namespace e2e
