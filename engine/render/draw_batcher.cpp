#include "engine/render/draw_batcher.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kBucket = 128;  // pixels: a few dozen buckets on a phone screen
constexpr std::uint32_t kMaxOrdered = 0xFFFF;  // depths and keys that fit the sort key

bool overlap(const DrawBatcher::Bounds& a, const DrawBatcher::Bounds& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

void DrawBatcher::begin(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    used_ = 0;
    indices_.clear();
    items_.clear();
    keys_.clear();
    openAt_ = 0;
}

Vertex* DrawBatcher::open(std::size_t n) {
    // Grown, never shrunk nor cleared: the caller writes every vertex it asks for.
    openAt_ = used_;
    used_ += n;
    if (vertices_.size() < used_) vertices_.resize(std::max(used_, 2 * vertices_.size()));
    return vertices_.data() + openAt_;
}

void DrawBatcher::drop() { used_ = openAt_; }

std::uint32_t DrawBatcher::keyOf(const Key& k) {
    if (k.coverage) {  // mixed by its coverage on its own: a key no other command shares
        keys_.push_back(k);
        return static_cast<std::uint32_t>(keys_.size() - 1);
    }
    // Neighbours mostly share a key: the last one first, then the few others.
    if (!keys_.empty() && keys_.back() == k) return static_cast<std::uint32_t>(keys_.size() - 1);
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == k) return static_cast<std::uint32_t>(i);
    keys_.push_back(k);
    return static_cast<std::uint32_t>(keys_.size() - 1);
}

void DrawBatcher::close(std::span<const int> indices, const TextureRef* texture, const std::optional<PixelRect>& clip,
                        const std::optional<PixelRect>& exclude, const Material* material, const Bounds& bounds,
                        const ScreenCoverage* coverage) {
    Item it;
    it.firstVertex = static_cast<std::uint32_t>(openAt_);
    it.vertexCount = static_cast<std::uint32_t>(used_ - openAt_);
    it.firstIndex = static_cast<std::uint32_t>(indices_.size());
    it.indexCount = static_cast<std::uint32_t>(indices.size() / 3 * 3);
    if (indices.empty() ? it.vertexCount < 3 : it.indexCount == 0) {  // not one whole triangle
        drop();
        return;
    }
    indices_.insert(indices_.end(), indices.begin(), indices.begin() + it.indexCount);
    const Texture* tex = texture && *texture ? texture->get() : nullptr;
    it.key = keyOf({tex, clip, exclude, material, coverage});
    it.texture = tex ? texture : nullptr;
    // A pixel of margin: edges that merely touch may share the pixels they round to.
    it.box = {bounds.x0 - 1, bounds.y0 - 1, bounds.x1 + 1, bounds.y1 + 1};
    items_.push_back(it);
}

void DrawBatcher::assignDepths() {
    // A command lies above every earlier one it overlaps: one level above those of another key,
    // the same level as those of its own (whose run it may join, drawn after them).
    bucketsX_ = (width_ + kBucket - 1) / kBucket;
    bucketsY_ = (height_ + kBucket - 1) / kBucket;
    const std::size_t cells = static_cast<std::size_t>(bucketsX_) * static_cast<std::size_t>(bucketsY_);
    if (buckets_.size() < cells) buckets_.resize(cells);
    for (std::size_t c = 0; c < cells; ++c) buckets_[c].clear();
    seen_.assign(items_.size(), std::numeric_limits<std::uint32_t>::max());
    auto bucketRange = [&](float lo, float hi, int count) {
        const int a = std::clamp(static_cast<int>(std::floor(lo / kBucket)), 0, count - 1);
        const int b = std::clamp(static_cast<int>(std::floor(hi / kBucket)), 0, count - 1);
        return std::pair(a, b);
    };
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        const auto [bx0, bx1] = bucketRange(it.box.x0, it.box.x1, bucketsX_);
        const auto [by0, by1] = bucketRange(it.box.y0, it.box.y1, bucketsY_);
        std::uint32_t depth = 0;
        for (int by = by0; by <= by1; ++by) {
            for (int bx = bx0; bx <= bx1; ++bx) {
                auto& bucket = buckets_[static_cast<std::size_t>(by * bucketsX_ + bx)];
                for (std::uint32_t j : bucket) {
                    if (seen_[j] == i) continue;
                    seen_[j] = i;
                    const Item& other = items_[j];
                    if (overlap(it.box, other.box)) depth = std::max(depth, other.depth + (other.key != it.key ? 1u : 0u));
                }
                bucket.push_back(i);
            }
        }
        it.depth = depth;
    }
}

void DrawBatcher::draw(RenderBackend& backend) {
    runs_ = 0;
    if (items_.empty()) return;
    assignDepths();
    const std::size_t n = items_.size();
    order_.resize(n);
    bool ordered = keys_.size() <= kMaxOrdered;
    for (const Item& it : items_) ordered = ordered && it.depth <= kMaxOrdered;
    for (std::size_t i = 0; i < n; ++i) {
        const Item& it = items_[i];
        // Deeper levels later; within a level by key, then as submitted. Past the sort key's
        // room (never in practice) the submission order stands, joining only neighbours.
        order_[i] = ordered ? (std::uint64_t{it.depth} << 48) | (std::uint64_t{it.key} << 32) | i : i;
    }
    if (ordered) std::sort(order_.begin(), order_.end());

    std::size_t total = 0;
    for (const Item& it : items_) total += it.indexCount ? it.indexCount : it.vertexCount / 3 * 3;
    runIndices_.resize(total);
    int* out = runIndices_.data();
    for (std::size_t k = 0; k < n;) {
        const std::uint32_t key = items_[order_[k] & 0xFFFFFFFFu].key;
        const TextureRef* texture = items_[order_[k] & 0xFFFFFFFFu].texture;
        int* const start = out;
        for (; k < n && items_[order_[k] & 0xFFFFFFFFu].key == key; ++k) {
            const Item& it = items_[order_[k] & 0xFFFFFFFFu];
            const int base = static_cast<int>(it.firstVertex);
            if (it.indexCount) {
                const int* in = indices_.data() + it.firstIndex;
                for (std::uint32_t q = 0; q < it.indexCount; ++q) *out++ = base + in[q];
            } else {
                for (std::uint32_t q = 0; q < it.vertexCount / 3 * 3; ++q) *out++ = base + static_cast<int>(q);
            }
        }
        const Key& kk = keys_[key];
        ScreenCommand sc;
        sc.vertices = std::span<const Vertex>(vertices_.data(), used_);
        sc.indices = std::span<const int>(start, static_cast<std::size_t>(out - start));
        sc.texture = texture;
        sc.clip = kk.clip;
        sc.exclude = kk.exclude;
        sc.material = kk.material;
        sc.coverage = kk.coverage;
        backend.draw(sc);
        ++runs_;
    }
}

}  // namespace engine
