#pragma once
// Draws the drag line from the press cell to the cell under the pointer, and one permanent
// line per found word, each from the next template of Pb_Line (the index wraps around).
// Scene builder: put it on an object of the level scene; set Pb_Line (templates whose root
// carries a LineRenderer in world space, one per colour).
#include <cstdint>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/template.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace game {

class WS_Cell;

class _LineController : public toolkit::_ResetedInstance<_LineController> {
public:
    static constexpr float kWidth = 0.4f;

    // Scene value.
    std::vector<engine::TemplateRef> Pb_Line;

    // A new drag line at the cell (the previous one destroyed).
    void _NewLine(const engine::Handle<WS_Cell>& cellOrigin);
    // When the path runs straight: moves the drag line's end to the target and checks the
    // selection. Answers whether the path runs straight.
    bool _AttLine(const engine::Handle<WS_Cell>& cellOrigin, const engine::Handle<WS_Cell>& cellTarget);
    // The permanent line of a found word.
    void _CreateLine(const engine::Handle<WS_Cell>& cellOrigin, const engine::Handle<WS_Cell>& cellTarget);
    void _DestroyLine();
    // Forgets the drag line, leaving it on screen.
    void _EndLine();

    const engine::Handle<engine::GameObject>& _DragLine() const { return LinhaHere; }
    std::int32_t _LineColor() const { return LineColor; }

    void start() override;

private:
    // A copy of the template for the next colour under this object; null (logged) without one.
    engine::Handle<engine::GameObject> NewCopy(engine::Vec3 position);

    engine::Handle<engine::GameObject> LinhaHere;
    std::int32_t LineColor = 0;
};

}  // namespace game
