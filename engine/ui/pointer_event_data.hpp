#pragma once
// The pointer (mouse, or the first touch) as the event system hands it to handlers.
// Positions are screen pixels, origin top-left, y down.
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/raycast_result.hpp"

namespace engine {

struct PointerEventData {
    Vec2 position;        // now
    Vec2 delta;           // since the previous frame
    Vec2 pressPosition;   // where the current press began
    Vec2 scrollDelta;     // wheel steps this frame; y > 0 scrolls up
    RaycastResult pointerCurrentRaycast;  // topmost graphic under the pointer now
    RaycastResult pointerPressRaycast;    // ... when the press began

    Handle<GameObject> pointerEnter;     // object the pointer is over (the raycast hit)
    Handle<GameObject> pointerPress;     // object that took the press (down or click handler)
    Handle<GameObject> rawPointerPress;  // object hit when the press began
    Handle<GameObject> pointerDrag;      // object that takes drags for this press
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;  // the button is held
    int clickCount = 0;
    float clickTime = 0;   // unscaled time of the last click
};

}  // namespace engine
