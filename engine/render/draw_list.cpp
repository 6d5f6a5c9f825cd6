#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <atomic>

namespace engine {

Texture::Texture() {
    // Atomic, so textures created on different threads still get distinct ids.
    static std::atomic<std::uint64_t> next{1};
    id_ = next++;
}

DrawCommand& DrawList::emplace() {
    if (spare_.empty()) return commands_.emplace_back();
    commands_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    return commands_.back();
}

void DrawList::clear() {
    spare_.reserve(spare_.size() + commands_.size());
    for (DrawCommand& c : commands_) {
        // Only the vectors' storage is kept: every other field (textures, materials, masks) is
        // let go of now and starts from its default when the command is reused.
        DrawCommand& kept = spare_.emplace_back();
        kept.vertices = std::move(c.vertices);
        kept.indices = std::move(c.indices);
        kept.vertices.clear();
        kept.indices.clear();
    }
    commands_.clear();
}

void DrawList::sort() {
    std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
}

}  // namespace engine
