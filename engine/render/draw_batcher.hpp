#pragma once
// DrawBatcher: turns a frame's screen commands into runs of triangles that share texture, clip,
// exclusion and material, each handed to the backend as one ScreenCommand (one device call).
// A command moves ahead of earlier ones only when their screen bounds are apart, so no pixel
// can tell: the backgrounds of all board cells go in one run and all their letters in the next,
// and the picture is the one drawing them one by one gives.
//
//   batcher.begin(w, h);
//   Vertex* v = batcher.open(n);  ... write n screen vertices ...  batcher.close(indices, ...);
//   batcher.draw(backend);
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/render_backend.hpp"

namespace engine {

class DrawBatcher {
public:
    void begin(int width, int height);
    // Room for the next command's n vertices, in screen pixels, valid until close() or drop().
    Vertex* open(std::size_t n);
    // Screen bounds of the opened command's vertices.
    struct Bounds {
        float x0, y0, x1, y1;
    };
    // Keeps the opened command. `indices` empty: its vertices three by three. The texture and
    // material (and coverage) must outlive draw(). A command with a coverage is a run of its own.
    void close(std::span<const int> indices, const TextureRef* texture, const std::optional<PixelRect>& clip,
               const std::optional<PixelRect>& exclude, const Material* material, const Bounds& bounds,
               const ScreenCoverage* coverage = nullptr);
    // Forgets the opened command.
    void drop();
    // Orders, joins and draws the commands added since begin().
    void draw(RenderBackend& backend);

    int commands() const { return static_cast<int>(items_.size()); }
    int runs() const { return runs_; }  // of the last draw()

private:
    struct Key {
        const Texture* texture;
        std::optional<PixelRect> clip, exclude;
        const Material* material;
        const ScreenCoverage* coverage = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct Item {
        std::uint32_t firstVertex, vertexCount;
        std::uint32_t firstIndex, indexCount;  // into indices_; indexCount 0: no indices
        std::uint32_t key;
        std::uint32_t depth = 0;
        const TextureRef* texture;
        Bounds box;  // widened by a pixel
    };
    std::uint32_t keyOf(const Key& k);
    void assignDepths();

    int width_ = 0, height_ = 0;
    std::vector<Vertex> vertices_;   // the first used_ are this frame's
    std::size_t used_ = 0;
    std::vector<int> indices_;       // the commands' own
    std::vector<int> runIndices_;    // the frame's runs, into vertices_
    std::vector<Item> items_;
    std::vector<Key> keys_;
    std::size_t openAt_ = 0;
    std::vector<std::uint64_t> order_;
    // Screen split into square buckets, each listing the commands whose bounds touch it.
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::vector<std::uint32_t> seen_;  // the item last compared with each item
    int bucketsX_ = 0, bucketsY_ = 0;
    int runs_ = 0;
};

}  // namespace engine
