#pragma once
// One pointer for pieces that follow the first touch, or else mouse button 0, through the same
// press, move and release steps. Read it once per frame, after Input built the frame.
//
//   auto p = engine::readPointer(input, engine::Engine::current().runsInEditor());
//   if (p.pressed) begin(p.position);
//   if (p.moved) follow(p.position);
//   if (p.released) end(p.position);
//
// Touch: pressed, moved, released and cancelled are its phases Began, Moved, Ended and
// Cancelled (a Stationary finger only holds). Mouse: pressed and released are the frames the
// button went down and up; moved is every frame it is held, the press frame included, as
// callers that poll the button expect.
#include <initializer_list>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace engine {

enum class PointerDevice { None, Touch, Mouse };

struct Pointer {
    PointerDevice device = PointerDevice::None;
    bool pressed = false;
    bool moved = false;
    bool held = false;  // down in this frame (not for the frame it lifts)
    bool released = false;
    bool cancelled = false;
    Vec2 position;  // screen pixels, origin top-left, y down
};

// The first touch; device None without one.
Pointer firstTouch(const Input& input);
// Mouse button 0 and the mouse position (always device Mouse).
Pointer mouseButton0(const Input& input);
// The first touch when there is one; else mouse button 0 when `mouseStandsIn`; else none.
Pointer readPointer(const Input& input, bool mouseStandsIn);
// The same with the current engine's input and its "runs in the editor" setting; none
// without an input system.
Pointer readPointer();

// For pieces that poll both in every frame: the first touch's press, move and release steps,
// then mouse button 0's (a touch the engine also reports as the mouse steps twice).
template <class Press, class Move, class Release>
void stepTouchThenMouse(const Input& input, Press&& press, Move&& move, Release&& release) {
    for (const Pointer& p : {firstTouch(input), mouseButton0(input)}) {
        if (p.pressed) press();
        if (p.moved) move();
        if (p.released) release();
    }
}

}  // namespace engine
