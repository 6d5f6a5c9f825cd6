#include "toolkit/ui/Sp_ScreenOrganizerTouchController.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/pointer.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "toolkit/ui/Sp_ScreenOrganizer.hpp"

namespace toolkit {

void Sp_ScreenOrganizerTouchController::start() {
    if (!screenOrganizer.isSet())
        engine::Log::error("Sp_ScreenOrganizerTouchController: screenOrganizer não definido", gameObject().name());
    auto cam = engine::Camera::main();
    if (!cam) {
        engine::Log::error("Sp_ScreenOrganizerTouchController: nenhuma câmera principal", gameObject().name());
        return;
    }
    swipeThreshold_ = swipeThresholdPercent / 100.0f * static_cast<float>(cam->pixelWidth());
}

void Sp_ScreenOrganizerTouchController::update() {
    if (!screenOrganizer) return;
    handle(engine::readPointer());
}

void Sp_ScreenOrganizerTouchController::handle(const engine::Pointer& p) {
    if (p.pressed) {
        fingerDownPosition = fingerUpPosition = p.position;
        isInteracting_ = !IsTouchOverUI(p.position);
    }
    if (!isInteracting_) return;
    if (p.moved) {
        fingerUpPosition = p.position;
        screenOrganizer->UpdatePanelPosition(movementSpeedFactor * (p.position.x - fingerDownPosition.x));
    }
    if (p.released) {
        fingerUpPosition = p.position;
        ProcessTouchEnd();
    }
    if (p.cancelled) {
        // The system took the finger: no change of panel, and nothing left half-dragged.
        screenOrganizer->ReturnToCurrentPanel(fingerDownPosition.x - fingerUpPosition.x > 0);
        isInteracting_ = false;
    }
}

bool Sp_ScreenOrganizerTouchController::IsTouchOverUI(engine::Vec2 touchPosition) const {
    if (nonDraggableImages.empty()) return false;
    auto* events = engine::EventSystem::current();
    if (!events) return false;
    for (auto& hit : events->raycastAll(touchPosition)) {
        if (!hit.gameObject) continue;
        auto img = hit.gameObject->getComponent<engine::Image>();
        if (!img) continue;
        for (auto& listed : nonDraggableImages)
            if (listed.isSet() && listed.get() == img.get()) return true;
    }
    return false;
}

void Sp_ScreenOrganizerTouchController::ProcessTouchEnd() {
    const float d = fingerDownPosition.x - fingerUpPosition.x;
    if (std::fabs(d) >= swipeThreshold_)
        screenOrganizer->ChangePanelBasedOnSwipe(fingerDownPosition.x < fingerUpPosition.x);
    else
        screenOrganizer->ReturnToCurrentPanel(d > 0);
}

}  // namespace toolkit
