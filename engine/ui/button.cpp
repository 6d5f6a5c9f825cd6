/*
 * Sends pointer clicks and scripted presses through one check before raising onClick.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::onPointerClick(const PointerEventData&) { press(); }

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

}  // namespace engine
