#include "toolkit/ui/_MenuMoveInQuad.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/tween/tween_system.hpp"

namespace toolkit {

std::pair<float, float> _MenuMoveInQuad::CalculateProportionalTimer() const {
    // A negative distance runs its side the other way; its share of the lap is its length.
    const float T = TotalMoveDuration, dx = std::fabs(moveDistanceX), dy = std::fabs(moveDistanceY);
    if (!ProportionalTimer) return {T * 0.25f, T * 0.25f};
    // Two sides of no length share nothing: both take no time.
    if (dx + dy == 0) return {0, 0};
    return {T * 0.5f * dx / (dx + dy), T * 0.5f * dy / (dx + dy)};
}

void _MenuMoveInQuad::start() {
    if (!uiTransform) {
        engine::Log::error("_MenuMoveInQuad: uiTransform não definido", gameObject().name());
        return;
    }
    const auto [tx, ty] = CalculateProportionalTimer();
    if (!(tx > 0 || ty > 0)) {
        // An endless lap of no length would spin within a single frame.
        engine::Log::warning("_MenuMoveInQuad: volta sem duração, o elemento fica parado", gameObject().name());
        return;
    }
    engine::RectTransform& rt = *uiTransform;
    initialPosition = rt.anchoredPosition();
    const float x0 = initialPosition.x, y0 = initialPosition.y;
    auto linear = [](engine::TweenHandle h) { return h.setEase(engine::Ease::Linear); };
    lap_ = engine::tweens().sequence();
    lap_.append(linear(engine::tweenAnchorPosY(rt, y0 + moveDistanceY, ty)))
        .append(linear(engine::tweenAnchorPosX(rt, x0 - moveDistanceX, tx)))
        .append(linear(engine::tweenAnchorPosY(rt, y0, ty)))
        .append(linear(engine::tweenAnchorPos(rt, {x0, y0}, tx)));
    lap_.setLoops(-1, engine::LoopType::Restart);
    lap_.play();
}

}  // namespace toolkit
