#pragma once
// Turns the first touch and mouse button 0 into press, drag and release on the board's cells:
// the press starts a drag line at the cell under the pointer, every drag onto a new cell on the
// same row, column or diagonal moves the line and checks the selection, the release ends it.
// Scene builder: put it on an object of the level scene (the game-state manager holds it to
// switch input off and on); the scene needs a main camera, the input system and 2D physics,
// and every cell a collider.
#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace game {

class WS_Cell;

class _TouchController : public engine::Behaviour {
public:
    void _AtivarTouch(bool Ativar) { TouchOn = Ativar; }
    bool _TouchOn() const { return TouchOn; }

    const engine::Handle<WS_Cell>& _CellOrigin() const { return CellOrigin; }

    void update() override;

private:
    void Press();
    void Drag();
    void Release();
    // The cell under the pointer. The touch and the mouse simulated from it ask twice in a
    // frame at the same point; the second asking reuses the first answer.
    engine::Handle<WS_Cell> CellUnderPointer();

    engine::Handle<WS_Cell> CellOrigin;
    engine::Handle<WS_Cell> CellTarget;
    engine::Handle<WS_Cell> CellTargetBefore;
    bool TouchOn = true;

    struct Lookup {
        long frame = -1;
        engine::Vec2 pointer;
        engine::Handle<WS_Cell> cell;
    } LastLookup;
};

}  // namespace game
