#include "engine/input/pointer.hpp"

namespace engine {

Pointer firstTouch(const Input& input) {
    Pointer p;
    if (input.touchCount() == 0) return p;
    const Touch& t = input.touch(0);
    p.device = PointerDevice::Touch;
    p.position = t.position;
    p.pressed = t.phase == TouchPhase::Began;
    p.moved = t.phase == TouchPhase::Moved;
    p.released = t.phase == TouchPhase::Ended;
    p.cancelled = t.phase == TouchPhase::Cancelled;
    p.held = !p.released && !p.cancelled;
    return p;
}

Pointer mouseButton0(const Input& input) {
    Pointer p;
    p.device = PointerDevice::Mouse;
    p.position = input.mousePosition();
    p.pressed = input.getMouseButtonDown(0);
    p.held = input.getMouseButton(0) || p.pressed;
    p.moved = p.held;
    p.released = input.getMouseButtonUp(0);
    return p;
}

Pointer readPointer(const Input& input, bool mouseStandsIn) {
    if (input.touchCount() > 0) return firstTouch(input);
    if (mouseStandsIn) return mouseButton0(input);
    return {};
}

Pointer readPointer() {
    if (!Engine::exists()) return {};
    Engine& e = Engine::current();
    const auto* input = e.findService<Input>();
    if (!input) return {};
    return readPointer(*input, e.runsInEditor());
}

}  // namespace engine
