#pragma once
// ScrollRect: moves a content rect inside a viewport by drags and the mouse wheel, vertically
// and/or horizontally, kept within the content's bounds (clamped) or not (unrestricted), with
// optional inertia after a drag. The viewport (its own rect unless set) clips the content: a
// RectMask2D is added to it when it has no mask. The content should be a child of the viewport.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/ui/event_handlers.hpp"

namespace engine {

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Event<Vec2> onValueChanged;  // the normalized position after each move

    Handle<RectTransform> content() const { return content_; }
    void setContent(Handle<RectTransform> c) { content_ = std::move(c); }
    Handle<RectTransform> viewport() const { return viewport_; }
    void setViewport(Handle<RectTransform> v);
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 20;     // canvas units per wheel step

    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0..1 on each axis: 0 the left / bottom end of the content in view, 1 the right / top.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition(1, v); }
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition(0, v); }

    void onInitializePotentialDrag(const PointerEventData& e) override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onScroll(const PointerEventData& e) override;

    void awake() override;
    void lateUpdate() override;

private:
    RectTransform* viewRect() const;
    bool localCursor(Vec2 screen, Vec2& out) const;
    void updateBounds();
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentPosition(Vec2 p);
    void setNormalizedPosition(int axis, float v);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Rect viewBounds_{}, contentBounds_{};
    Vec2 pointerStart_{}, contentStart_{};
    Vec2 velocity_{}, prevPosition_{};
    bool dragging_ = false;
};

}  // namespace engine
