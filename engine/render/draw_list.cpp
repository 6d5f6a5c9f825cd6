/*
 * Hands out texture ids and puts a frame's draw commands into drawing order.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <atomic>

namespace engine {

Texture::Texture() {
    // Atomic, so textures created on different threads still get distinct ids.
    static std::atomic<std::uint64_t> next{1};
    id_ = next++;
}

void DrawList::sort() {
    std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
}

}  // namespace engine
