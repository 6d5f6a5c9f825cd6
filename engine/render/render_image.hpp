#pragma once
// RenderImage: a frame's pixels on the CPU for post-render passes, ARGB8888 (0xAARRGGBB per
// pixel), rows top to bottom. It owns its pixels or views someone else's (the offscreen
// surface), so passes need no copy of the frame they read.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class RenderImage {
public:
    RenderImage() = default;
    RenderImage(int width, int height) { resize(width, height); }
    // A view of pixels owned elsewhere; pitch in pixels.
    static RenderImage view(std::uint32_t* pixels, int width, int height, int pitch);

    RenderImage(const RenderImage&) = delete;
    RenderImage& operator=(const RenderImage&) = delete;
    RenderImage(RenderImage&&) noexcept = default;
    RenderImage& operator=(RenderImage&&) noexcept = default;

    // Owned storage of the given size (contents unspecified after a size change).
    void resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::uint32_t* row(int y) { return data_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
    const std::uint32_t* row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * pitch_; }

    Color32 pixel(int x, int y) const { return unpack(row(y)[x]); }
    void setPixel(int x, int y, Color32 c) { row(y)[x] = pack(c); }
    void fill(Color32 c);
    // Same size required; copies rows.
    void copyFrom(const RenderImage& src);

    static constexpr std::uint32_t pack(Color32 c) {
        return (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    }
    static constexpr Color32 unpack(std::uint32_t p) {
        return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)};
    }

private:
    std::vector<std::uint32_t> storage_;
    std::uint32_t* data_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
};

}  // namespace engine
