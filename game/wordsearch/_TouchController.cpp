#include "game/wordsearch/_TouchController.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"
#include "game/wordsearch/_LineController.hpp"
#include "toolkit/core/_Raycast2D.hpp"

namespace game {

void _TouchController::update() {
    if (!TouchOn) return;
    const auto* input = engine::Engine::current().findService<engine::Input>();
    if (!input) return;
    engine::stepTouchThenMouse(*input, [this] { Press(); }, [this] { Drag(); }, [this] { Release(); });
}

void _TouchController::Press() {
    const auto& lines = _LineController::_();
    // The old line goes first, even when the press lands on no cell, so a press beside the board
    // also clears it.
    if (lines) lines->_DestroyLine();
    CellOrigin = CellUnderPointer();
    if (CellOrigin && lines) lines->_NewLine(CellOrigin);
}

void _TouchController::Drag() {
    CellTarget = CellUnderPointer();
    if (!CellTarget || CellTarget == CellTargetBefore) return;
    const auto& lines = _LineController::_();
    // Only an accepted cell is remembered. A cell off the straight path is tried again on every
    // drag, while an accepted one is not checked again as long as the pointer stays on it.
    if (lines && lines->_AttLine(CellOrigin, CellTarget)) CellTargetBefore = CellTarget;
}

engine::Handle<WS_Cell> _TouchController::CellUnderPointer() {
    engine::Engine& e = engine::Engine::current();
    const auto* input = e.findService<engine::Input>();
    const long frame = e.time().frameCount;
    // A miss is reused like a hit, but a cell destroyed since the first lookup is not, and the
    // raycast runs again.
    if (input && LastLookup.frame == frame && LastLookup.pointer == input->mousePosition() &&
        (LastLookup.cell.empty() || LastLookup.cell.alive()))
        return LastLookup.cell;
    auto cell = toolkit::_Raycast2D::_AnyUIMousePos<WS_Cell>();
    if (input) LastLookup = {frame, input->mousePosition(), cell};
    return cell;
}

void _TouchController::Release() {
    CellOrigin.reset();
    CellTarget.reset();
    // Forgotten too, so the next press can select the cell it ends on.
    CellTargetBefore.reset();
    if (const auto& lines = _LineController::_()) lines->_DestroyLine();
    if (const auto& board = WS_Ins_Maze::_(); board && board->_TP_Title) board->_TP_Title->setText("");
}

}  // namespace game
