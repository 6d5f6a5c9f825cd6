#pragma once
// A fade panel: opening sets its CanvasGroup's alpha to AlfaInit and fades it to 1 while the
// panel slides down by MoveCanvasDown world units, and fades every text below it in from 0.
// Its object must carry a CanvasGroup. A Panel_DownFadeMaster above drives it.
#include "engine/core/behaviour.hpp"

namespace engine {
class CanvasGroup;
}

namespace toolkit {

class Panel_DownFade : public engine::Behaviour {
public:
    // Scene values.
    float duration = 1;
    float MoveCanvasDown = 1;
    float AlfaInit = 0;

    void _Open();

    void awake() override;

private:
    engine::Handle<engine::CanvasGroup> canvasGroup;
};

}  // namespace toolkit
