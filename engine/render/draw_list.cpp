#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <atomic>

namespace engine {

Texture::Texture() {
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
        c.vertices.clear();
        c.indices.clear();
        c.texture.reset();  // let go of textures now, not when the command is reused
        c.clip.reset();
        c.exclude.reset();
        c.material = nullptr;
        c.layer = c.order = 0;
        spare_.push_back(std::move(c));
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
