#pragma once
// A zoom panel: opening grows its object from scale 0 to MoveCanvasZoom and every text below
// it from 0 to 1; closing shrinks both back to 0. Its object must carry a CanvasGroup.
// Scene builder: add it beside the panel's CanvasGroup, set duration and MoveCanvasZoom; a
// Panel_ZoomMaster above (or on the same object) drives it.
#include <functional>

#include "engine/core/behaviour.hpp"

namespace engine {
class CanvasGroup;
}

namespace toolkit {

class Panel_Zoom : public engine::Behaviour {
public:
    // Scene values.
    float duration = 1;
    float MoveCanvasZoom = 1;

    void _Open();
    // onComplete runs once the panel has shrunk to nothing.
    void _Close(std::function<void()> onComplete = {});

    const engine::Handle<engine::CanvasGroup>& canvasGroupOf() const { return canvasGroup; }

    void awake() override;

private:
    // The group is required; without one the panel logs and stays as it is.
    bool hasCanvasGroup(const char* operation) const;

    engine::Handle<engine::CanvasGroup> canvasGroup;
};

}  // namespace toolkit
