/*
 * Turns drags, wheel steps and leftover speed into a new anchored position for the content. Each
 * path refreshes the cached bounds, computes a wanted position, adds the correction from
 * calculateOffset() and hands the sum to setContentPosition(), which moves the content and reports
 * the move. Setting a normalized position skips the correction. Both bounds are kept in the view's
 * local space, and calculateOffset() reads them as they stand, so updateBounds() has to come
 * first. lateUpdate() measures the speed during a drag and spends it afterwards.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_mask_2d.hpp"

namespace engine {
namespace {
constexpr float kEpsilon = 0.001f;

// Takes all four corners, because a rotation or negative scale between the two spaces can make any
// of them the extreme one.
Rect boundsOf(const RectTransform& target, const RectTransform& space) {
    Rect r = target.rect();
    const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : corners) {
        Vec2 p = space.inverseTransformPoint(target.transformPoint(c));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void ScrollRect::setViewport(Handle<RectTransform> v) { viewport_ = std::move(v); }

RectTransform* ScrollRect::viewRect() const {
    if (viewport_) return viewport_.get();
    return hasOwner() ? rectTransform() : nullptr;
}

// The mask goes to the view known at this moment; setViewport() just stores its handle and adds
// none.
void ScrollRect::awake() {
    RectTransform* view = viewRect();
    if (!view) return;
    GameObject& go = view->gameObject();
    if (!go.getComponent<RectMask2D>() && !go.getComponent<Mask>()) go.addComponent<RectMask2D>();
}

// The cursor is measured in the view's space, which stays put while the content scrolls. In the
// content's space each move would change the next reading.
bool ScrollRect::localCursor(Vec2 screen, Vec2& out) const {
    RectTransform* view = viewRect();
    if (!view) return false;
    auto canvas = gameObject().getComponentInParent<Canvas>();
    if (!canvas) return false;
    out = view->inverseTransformPoint(canvas->screenToWorld(screen));
    return true;
}

void ScrollRect::updateBounds() {
    RectTransform* view = viewRect();
    if (!view || !content_) return;
    viewBounds_ = view->rect();
    contentBounds_ = boundsOf(*content_, *view);
    // Content smaller than the view counts as view-sized, anchored by its pivot.
    Vec2 size = contentBounds_.size(), center = contentBounds_.center();
    const Vec2 pivot = content_->pivot();
    const Vec2 excess = viewBounds_.size() - size;
    // Widens the bounds while keeping the pivot's edge in place. A view 0..100 and content 0..60
    // with pivot.x 0 have an excess of 40: the center goes from 30 to 50 and the bounds become
    // 0..100, so there is no room to scroll.
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.width;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.height;
    }
    contentBounds_ = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

// Returns the correction that closes a gap between view and content after a move by delta. With
// view 0..100 and content 0..300, delta 20 opens a gap on the left and returns -20; delta -250
// leaves the content at -250..50 and returns 50. Gaps on both sides cannot occur, as
// updateBounds() makes the content at least view-sized.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        float minOffset = viewBounds_.xMin() - (contentBounds_.xMin() + delta.x);
        float maxOffset = viewBounds_.xMax() - (contentBounds_.xMax() + delta.x);
        if (minOffset < -kEpsilon)
            offset.x = minOffset;
        else if (maxOffset > kEpsilon)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = viewBounds_.yMin() - (contentBounds_.yMin() + delta.y);
        float maxOffset = viewBounds_.yMax() - (contentBounds_.yMax() + delta.y);
        if (maxOffset > kEpsilon)
            offset.y = maxOffset;
        else if (minOffset < -kEpsilon)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
    if (!content_) return;
    const Vec2 old = content_->anchoredPosition();
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    // lateUpdate() comes through here on frames without a drag, so this keeps listeners quiet
    // while the content rests.
    if (p == old) return;
    content_->setAnchoredPosition(p);
    updateBounds();
    onValueChanged.invoke(normalizedPosition());
}

// Ends a running glide already at this stage, so inertia does not carry the content on before
// onBeginDrag() records its start.
void ScrollRect::onInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(const PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    updateBounds();
    // From where the press began, so the content stays under the finger past the drag threshold.
    if (!localCursor(e.pressPosition, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    prevPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollRect::onDrag(const PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vec2 cursor;
    if (!localCursor(e.position, cursor)) return;
    updateBounds();
    // Worked out from the drag's start, not from the last event, so overshoot is not lost: with 20
    // units of room, a cursor 30 away holds the content at 20, and it stays there until the cursor
    // comes back within 20.
    Vec2 position = contentStart_ + (cursor - pointerStart_);
    position += calculateOffset(position - content_->anchoredPosition());
    setContentPosition(position);
}

void ScrollRect::onEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(const PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    updateBounds();
    Vec2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above: the content moves down
    // With a single scroll axis the stronger wheel component drives it, so a sideways wheel also
    // scrolls a vertical list: (3, -1) becomes (0, 3), or 60 units at sensitivity 20.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    position += calculateOffset(position - content_->anchoredPosition());
    setContentPosition(position);
}

void ScrollRect::lateUpdate() {
    if (!content_) return;
    updateBounds();
    const float dt = Engine::current().time().unscaledDeltaTime;
    const Vec2 position = content_->anchoredPosition();
    if (dragging_) {
        // Blends towards the latest speed to smooth out single frames: a frame of 0.02 s counts
        // for 20%, one of 0.1 s or more replaces the old value.
        if (inertia && dt > 0) velocity_ = lerp(velocity_, (position - prevPosition_) / dt, std::min(1.0f, dt * 10));
        prevPosition_ = position;
        return;
    }
    // Computed even without speed, so content that shrank or a view that was resized is brought
    // back within bounds.
    Vec2 offset = calculateOffset({});
    Vec2 next = position;
    if (inertia && dt > 0 && velocity_ != Vec2{}) {
        // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000
        // is 135 after one second. Below 1 unit per second an axis stops, as the decay alone would
        // not reach zero soon.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        next += velocity_ * dt;
        // Measured again for the moved position; a correction on an axis means its end was
        // reached, so the glide stops there.
        offset = calculateOffset(next - position);
        if (offset.x != 0) velocity_.x = 0;
        if (offset.y != 0) velocity_.y = 0;
    } else if (!inertia) {
        velocity_ = {};
    }
    setContentPosition(next + offset);
    prevPosition_ = content_->anchoredPosition();
}

Vec2 ScrollRect::normalizedPosition() {
    updateBounds();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        float hidden = contentSize - viewSize;
        // Nothing is hidden, so there is no range to divide by. Otherwise a view starting at 0,
        // 200 hidden units and contentMin -50 give 50 / 200 = 0.25.
        if (hidden <= kEpsilon) return viewMin > contentMin + kEpsilon ? 1.0f : 0.0f;
        return (viewMin - contentMin) / hidden;
    };
    return {axis(viewBounds_.xMin(), viewBounds_.width, contentBounds_.xMin(), contentBounds_.width),
            axis(viewBounds_.yMin(), viewBounds_.height, contentBounds_.yMin(), contentBounds_.height)};
}

// The axes move one after the other, so onValueChanged can fire twice, the first time with the old
// y.
void ScrollRect::setNormalizedPosition(Vec2 p) {
    setNormalizedPosition(0, p.x);
    setNormalizedPosition(1, p.y);
}

void ScrollRect::setNormalizedPosition(int axis, float v) {
    if (!content_) return;
    updateBounds();
    const float hidden = axis == 0 ? contentBounds_.width - viewBounds_.width : contentBounds_.height - viewBounds_.height;
    const float viewMin = axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
    const float contentMin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
    // The inverse of normalizedPosition(): v 0.25 with 200 hidden units and viewMin 0 puts the
    // content's lower edge at -50. v is not clamped here.
    const float targetMin = viewMin - v * hidden;
    Vec2 p = content_->anchoredPosition();
    (axis == 0 ? p.x : p.y) += targetMin - contentMin;
    const bool h = horizontal, vt = vertical;
    horizontal = vertical = true;  // code may set an axis the player cannot drag
    setContentPosition(p);
    horizontal = h;
    vertical = vt;
    velocity_ = {};
}

}  // namespace engine
