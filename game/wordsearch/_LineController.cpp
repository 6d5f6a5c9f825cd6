/*
 * Makes and moves the lines that mark selections on the board. The drag line lives in LinhaHere:
 * _NewLine creates it, _AttLine stretches it and has the board check the word, and _DestroyLine or
 * _EndLine finishes it. _CreateLine adds a separate permanent line that this class keeps no handle
 * to. Both kinds come from NewCopy, which picks the template by LineColor.
 */
#include "game/wordsearch/_LineController.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/wordsearch/WS_Cell.hpp"
#include "game/wordsearch/WS_CellController.hpp"
#include "game/wordsearch/WS_Ins_Maze.hpp"

namespace game {

namespace {

// A missing line or renderer is passed over in silence. The count is raised to 2 first because
// positions 0 and 1 are written next.
void setEnds(const engine::Handle<engine::GameObject>& line, engine::Vec3 from, engine::Vec3 to) {
    if (!line) return;
    auto renderer = line->getComponentInChildren<engine::LineRenderer>(true);
    if (!renderer) return;
    if (renderer->positionCount() < 2) renderer->setPositionCount(2);
    renderer->setPosition(0, from);
    renderer->setPosition(1, to);
}

void setWidth(const engine::Handle<engine::GameObject>& line) {
    if (!line) return;
    if (auto renderer = line->getComponentInChildren<engine::LineRenderer>(true))
        renderer->setWidthMultiplier(_LineController::kWidth);
    else
        engine::Log::error("_LineController: the line template carries no LineRenderer", line->name());
}

}  // namespace

void _LineController::start() { LineColor = 0; }

engine::Handle<engine::GameObject> _LineController::NewCopy(engine::Vec3 position) {
    if (Pb_Line.empty()) {
        engine::Log::error("_LineController: there is no line template (Pb_Line)", gameObject().name());
        return {};
    }
    const auto count = static_cast<std::int32_t>(Pb_Line.size());
    // The double remainder keeps the index within 0 to count - 1 even for a negative number: with
    // 3 templates, 4 gives 1 and -1 gives 2.
    const auto& tmpl = Pb_Line[static_cast<std::size_t>(((LineColor % count) + count) % count)];
    if (!tmpl) {
        engine::Log::error("_LineController: a line template of Pb_Line is not set", gameObject().name());
        return {};
    }
    auto line = engine::instantiate(*tmpl, position, gameObjectHandle());
    if (line) line->transform().setRotation(0);
    return line;
}

void _LineController::_NewLine(const engine::Handle<WS_Cell>& cellOrigin) {
    if (LinhaHere) engine::destroy(LinhaHere);
    // Cleared before the cell is tested, so a call without a cell leaves no drag line behind.
    LinhaHere.reset();
    if (!cellOrigin) return;
    engine::Vec2 anchored{};
    if (auto* rt = cellOrigin->rectTransform()) anchored = rt->anchoredPosition();
    LinhaHere = NewCopy({anchored.x, anchored.y, 0});
    setWidth(LinhaHere);
    const engine::Vec3 at = cellOrigin->transform().position();
    // Both ends start on the cell, so the line has no length until the first accepted drag.
    setEnds(LinhaHere, at, at);
}

bool _LineController::_AttLine(const engine::Handle<WS_Cell>& cellOrigin, const engine::Handle<WS_Cell>& cellTarget) {
    const bool valid = WS_CellController::_CheckIsValidPath(cellOrigin, cellTarget);
    // A path that is not straight leaves the line at its last accepted end and checks no word.
    if (!valid) return false;
    setEnds(LinhaHere, cellOrigin->transform().position(), cellTarget->transform().position());
    if (const auto& board = WS_Ins_Maze::_())
        board->_Organizador._CheckWordRealTime(cellOrigin, cellTarget);
    else
        engine::Log::error("_LineController: there is no board (WS_Ins_Maze) to check the selection on");
    return true;
}

void _LineController::_CreateLine(const engine::Handle<WS_Cell>& cellOrigin, const engine::Handle<WS_Cell>& cellTarget) {
    auto line = NewCopy(transform().position());
    setWidth(line);
    // The colour advances only after the copy is made, so the permanent line matches the drag line
    // that found the word and the next drag line takes the next template.
    ++LineColor;
    if (WS_CellController::_CheckIsValidPath(cellOrigin, cellTarget))
        setEnds(line, cellOrigin->transform().position(), cellTarget->transform().position());
}

void _LineController::_DestroyLine() {
    if (LinhaHere) engine::destroy(LinhaHere);
}

void _LineController::_EndLine() { LinhaHere.reset(); }

}  // namespace game
