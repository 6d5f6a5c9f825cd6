#pragma once
// One graphic under a screen point, as the event system's raycasts report it.
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;       // the canvas that drew it
    Vec2 screenPosition;         // pixels, origin top-left
    Vec2 worldPosition;
    int sortingLayer = 0;        // of the canvas
    int sortingOrder = 0;
    int depth = 0;               // draw index within the canvas; higher is on top

    bool isValid() const { return gameObject.alive(); }
};

}  // namespace engine
