#include "engine/skeleton/skeleton_renderer.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

Rect SkeletonRenderer::slotRect(std::size_t index) const {
    const Vec2 s = slotSize;
    return {-s.x / 2, static_cast<float>(index) * s.y, s.x, s.y};
}

void SkeletonRenderer::collectDraw(DrawList& list) {
    const Affine2 toWorld = transform().localToWorld();
    auto slots = skeleton_.slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        // Skips the quad but not the index, so later slots keep their rectangles.
        if (!slot.attachment()) continue;
        Rect r = slotRect(i);
        Color32 c = toColor32(slot.color());
        DrawCommand cmd;
        cmd.vertices = {
            {toWorld.apply({r.xMin(), r.yMin()}), c, {0, 0}},
            {toWorld.apply({r.xMax(), r.yMin()}), c, {1, 0}},
            {toWorld.apply({r.xMax(), r.yMax()}), c, {1, 1}},
            {toWorld.apply({r.xMin(), r.yMax()}), c, {0, 1}},
        };
        // Two triangles share the corners 0 and 2.
        cmd.indices = {0, 1, 2, 0, 2, 3};
        cmd.layer = sortingLayer;
        cmd.order = sortingOrder;  // equal keys keep submission, i.e. slot, order
        list.add(std::move(cmd));
    }
}

}  // namespace engine
