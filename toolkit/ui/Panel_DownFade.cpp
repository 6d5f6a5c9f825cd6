#include "toolkit/ui/Panel_DownFade.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace toolkit {

void Panel_DownFade::awake() { canvasGroup = gameObject().getComponent<engine::CanvasGroup>(); }

void Panel_DownFade::_Open() {
    if (!canvasGroup) {
        // The group is required: without one the panel stays as it is.
        engine::Log::info("Panel_DownFade sem CanvasGroup: _Open ignorado", gameObject().name());
        return;
    }
    canvasGroup->setAlpha(AlfaInit);
    engine::tweenAlpha(*canvasGroup, 1.0f, duration);
    engine::tweenPositionY(transform(), transform().position().y - MoveCanvasDown, duration);
    for (auto& label : gameObject().getComponentsInChildren<engine::Text>(false)) {
        label->setAlpha(0);
        engine::tweenAlpha(*label, 1.0f, duration);
    }
}

}  // namespace toolkit
