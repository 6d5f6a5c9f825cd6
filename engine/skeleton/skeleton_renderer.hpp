#pragma once
// SkeletonRenderer: the component that carries a character's skeleton and draws it. Each slot
// that shows an attachment is one flat quad in its slot colour; slot i sits in the band
// [i * slotSize.y, (i + 1) * slotSize.y] above the object's origin, centred on it in x, so a
// hidden attachment leaves its place empty instead of shifting the others.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/render/drawable.hpp"
#include "engine/skeleton/skeleton.hpp"

namespace engine {

class SkeletonRenderer : public Behaviour, public Drawable {
public:
    SkeletonRenderer() = default;
    explicit SkeletonRenderer(Skeleton skeleton) : skeleton_(std::move(skeleton)) {}

    // Slots edited through it mark their own changes.
    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    void setSkeleton(Skeleton s) {
        skeleton_ = std::move(s);
        markSceneChanged();
    }

    // Assigning a new value redraws.
    Marked<Vec2> slotSize{Vec2{1, 1}};  // local units, one quad per slot
    Marked<int> sortingLayer{0};
    Marked<int> sortingOrder{0};

    // The local rectangle of the slot at `index` in draw order.
    Rect slotRect(std::size_t index) const;

    // One command per slot with an attachment, in slot order.
    void collectDraw(DrawList& list) override;

private:
    Skeleton skeleton_;
};

}  // namespace engine
