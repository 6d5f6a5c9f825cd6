#pragma once
// Drives a Sp_ScreenOrganizer from horizontal drags of the first touch (or of mouse button 0
// where the engine runs as in an editor): the current panel and its neighbour follow the
// finger, and the release changes panel when the finger travelled at least
// swipeThresholdPercent of the screen width, else the panels snap back. A cancelled touch
// snaps back too. A gesture that begins on one of nonDraggableImages drags nothing.
// Scene builder: set screenOrganizer (and the other scene values) before the start; the
// scene needs a main camera and, for nonDraggableImages, the event system.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Image;
struct Pointer;
}  // namespace engine

namespace toolkit {

class Sp_ScreenOrganizer;

class Sp_ScreenOrganizerTouchController : public engine::Behaviour {
public:
    // Scene values.
    engine::Handle<Sp_ScreenOrganizer> screenOrganizer;
    float swipeThresholdPercent = 20;
    float movementSpeedFactor = 0.001f;  // world units per pixel of finger travel
    std::vector<engine::Handle<engine::Image>> nonDraggableImages;

    float swipeThreshold() const { return swipeThreshold_; }
    bool isInteracting() const { return isInteracting_; }

    void start() override;
    void update() override;

private:
    void handle(const engine::Pointer& p);
    bool IsTouchOverUI(engine::Vec2 touchPosition) const;
    void ProcessTouchEnd();

    float swipeThreshold_ = 0;  // pixels, from the screen width at the start
    engine::Vec2 fingerDownPosition;
    engine::Vec2 fingerUpPosition;
    bool isInteracting_ = true;
};

}  // namespace toolkit
