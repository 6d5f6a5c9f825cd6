#pragma once
// Button: a selectable that raises onClick when pressed and released on it while interactable.
#include "engine/core/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    void onPointerClick(const PointerEventData& e) override;
    // Clicks from code, with the same checks as a tap.
    void press();
};

}  // namespace engine
