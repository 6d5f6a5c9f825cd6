#include "game/wordsearch/WS_OrganizarPalavras.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/template.hpp"
#include "engine/text/utf8.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"
#include "game/wordsearch/_LineController.hpp"
#include "toolkit/core/_GO.hpp"

namespace game {

void WS_OrganizarPalavras::Grid::_Reset(int X, int Y) {
    x_ = X > 0 ? X : 0;
    y_ = Y > 0 ? Y : 0;
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t n = static_cast<std::size_t>(x_) * static_cast<std::size_t>(y_);
    letters_.assign(n, U'\0');
    owners_.assign(n, kFree);
}

int WS_OrganizarPalavras::Dice::wide(int bound) {
    // The distribution includes both ends, hence bound - 1. It draws straight from the generator
    // and leaves the bit pool as it was.
    return std::uniform_int_distribution<int>(0, bound - 1)(*gen_);
}

WS_OrganizarPalavras::WS_OrganizarPalavras() {
    // _PlaceWord picks a direction by drawn index, so reordering this table changes the boards a
    // given seed produces. No step is negative: words run towards growing positions.
    Dc_Directions.emplace_back("Horizontal", WS_St_Directions{1, 0});
    Dc_Directions.emplace_back("Vertical", WS_St_Directions{0, 1});
    Dc_Directions.emplace_back("Diagonal", WS_St_Directions{1, 1});
}

std::optional<WS_OrganizarPalavras::Placement> WS_OrganizarPalavras::_PlaceWord(Grid& grid, std::u32string_view word,
                                                                               std::int32_t owner,
                                                                               Dice& shared) const {
    // A local copy keeps the dice's bit pool in registers through the tries.
    Dice dice = shared;
    const int n = static_cast<int>(word.size());
    const int X = grid.X();
    const int Y = grid.Y();
    const int directions = static_cast<int>(Dc_Directions.size());
    if (directions == 0) return std::nullopt;
    // The game's bound: n + 1 on both axes, for every direction.
    const bool tooLong = n + 1 > X || n + 1 > Y;
    std::span<std::int32_t> owners = grid._Owners();
    std::span<char32_t> letters = grid._Letters();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Drawn before the length test, so a word that is too long still consumes a direction draw
        // on each try.
        const WS_St_Directions d = Dc_Directions[static_cast<std::size_t>(dice._Below(directions))].second;
        if (tooLong) continue;
        // With Y = 10 and n = 4, a vertical word draws r from 0 to 4. A horizontal one draws 0 to
        // 9, and the fit test then rejects 6 to 9.
        const int r = dice._Below(Y - (n + 1) * d._VertDir);  // start _PosY
        const int c = dice._Below(X - (n + 1) * d._HoriDir);  // start _PosX
        // The fit test: both axes whatever the direction, and every cell of the run free. Its
        // outcome is random, so it is computed without branches and tested once; a start
        // outside reads the run from (0, 0) instead, which lies inside since n + 1 <= X, Y.
        const bool inside = (c + n < X) & (r + n < Y);
        const std::ptrdiff_t start = (static_cast<std::ptrdiff_t>(r) * X + c) * static_cast<std::ptrdiff_t>(inside);
        // Index distance between letters: on a board with X = 8 it is 1 for Horizontal, 8 for
        // Vertical and 9 for Diagonal.
        const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(d._VertDir) * X + d._HoriDir;
        bool taken = false;
        for (int i = 0; i < n; ++i) taken |= owners[static_cast<std::size_t>(start + i * step)] != kFree;
        if (!inside | taken) continue;
        for (int i = 0; i < n; ++i) {
            const auto at = static_cast<std::size_t>(start + i * step);
            letters[at] = word[static_cast<std::size_t>(i)];
            owners[at] = owner;
        }
        // The copy goes back on both exits after drawing; otherwise the next word would reuse pool
        // bits already spent here.
        shared = dice;
        return Placement{c, r, d};
    }
    shared = dice;
    return std::nullopt;
}

std::u32string WS_OrganizarPalavras::_ToCells(std::string_view utf8Word) {
    std::u32string out;
    // The byte count is an upper bound on the cells: "AÇÃO" is 6 bytes but 4 cells when its
    // accented letters are single code points.
    out.reserve(utf8Word.size());
    for (std::size_t pos = 0; pos < utf8Word.size();) out.push_back(engine::utf8::decode(utf8Word, pos));
    return out;
}

void WS_OrganizarPalavras::_SetWordsInmaze(std::vector<std::string> Words2Find, WS_Ins_Maze& mazeC) const {
    const int X = mazeC._MazeSizeX();
    const int Y = mazeC._MazeSizeY();
    Grid grid;
    grid._Reset(X, Y);
    // A missing cell, or one already holding a word, is not free.
    for (int y = 0; y < Y; ++y)
        for (int x = 0; x < X; ++x) {
            auto cell = mazeC._CellAt(x, y);
            if (!cell || !cell->_PalavraMae.empty()) grid._SetOwner(x, y, kTaken);
        }
    Dice dice(engine::random());
    for (std::size_t k = 0; k < Words2Find.size(); ++k) {
        const std::string& word = Words2Find[k];
        const std::u32string cells = _ToCells(word);
        // The list index serves as owner; it is never negative, so it cannot collide with kFree or
        // kTaken.
        auto placed = _PlaceWord(grid, cells, static_cast<std::int32_t>(k), dice);
        if (!placed) {
            engine::Log::info("Estouro de iAntbug");
            // Counting the word as found takes it off the remaining list, so the level can still
            // be won without it.
            mazeC._VerificarMatch(word);
            continue;
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int px = placed->_PosX + static_cast<int>(i) * placed->_Dir._HoriDir;
            const int py = placed->_PosY + static_cast<int>(i) * placed->_Dir._VertDir;
            // Positions without a cell were marked taken above, so a placed letter lands on one
            // that had a cell.
            auto cell = mazeC._CellAt(px, py);
            std::string letter;
            engine::utf8::append(letter, cells[i]);
            cell->_SetLetter(letter);
            cell->_PalavraMae = word;
        }
    }
}

void WS_OrganizarPalavras::_CheckWordRealTime(const engine::Handle<WS_Cell>& cellOrigin,
                                              const engine::Handle<WS_Cell>& cellTarget) const {
    if (!cellOrigin || !cellTarget) return;
    const auto& board = WS_Ins_Maze::_();
    if (!board) {
        engine::Log::error("WS_OrganizarPalavras: there is no board to check the selection on");
        return;
    }
    const int dX = cellTarget->_PosX - cellOrigin->_PosX;
    const int dY = cellTarget->_PosY - cellOrigin->_PosY;
    const int StepX = (dX > 0) - (dX < 0);
    const int StepY = (dY > 0) - (dY < 0);
    // The longer distance sets the length: an offset of (3, 0) reads 4 cells. An offset of (2, 3)
    // also reads 4, stepping by (1, 1), and so ends at (3, 3) rather than on the target.
    const int Qtd = std::abs(dX) < std::abs(dY) ? dY : dX;
    const int n = std::abs(Qtd) + 1;

    std::string text;
    for (int i = 0; i < n; ++i) {
        auto cell = board->_CellAt(cellOrigin->_PosX + i * StepX, cellOrigin->_PosY + i * StepY);
        if (!cell) break;  // a path that leaves the board reads no further
        text += cell->_Letter();
    }
    if (board->_TP_Title) board->_TP_Title->setText(text);

    // The text goes in drag order, with no reversed attempt. If it was the last word, the win has
    // already been handled inside this call before the line and stars appear.
    if (!board->_VerificarMatch(text)) return;
    if (const auto& lines = _LineController::_()) lines->_CreateLine(cellOrigin, cellTarget);
    FxBrilhoPalavra(*board, *cellOrigin, StepX, StepY, Qtd);
}

void WS_OrganizarPalavras::FxBrilhoPalavra(WS_Ins_Maze& maze, const WS_Cell& cellOrigin, int StepX, int StepY,
                                           int Qtd) {
    const int last = std::abs(Qtd);
    if (!maze._FX_Stars) {
        engine::Log::error("WS_Ins_Maze: the star effect template is not set");
    } else {
        engine::Handle<engine::GameObject> parent;
        if (maze._FxStarsParent) parent = maze._FxStarsParent->gameObjectHandle();
        for (int i = 0; i <= last; ++i) {
            auto cell = maze._MazeAt(cellOrigin._PosX + i * StepX, cellOrigin._PosY + i * StepY);
            // A gap is skipped here, whereas reading the text stops at the first one.
            if (!cell) continue;
            auto fx = engine::instantiate(*maze._FX_Stars, cell->position(), parent);
            if (!fx) continue;
            fx->transform().setRotation(0);
            toolkit::_GO::_DestroyMe(*fx, 3);
        }
    }
    // Outside the template test, so the sound plays even when no star effect is set.
    if (maze._SFX_Stars) maze._SFX_Stars->playFeedbacks();
}

}  // namespace game
