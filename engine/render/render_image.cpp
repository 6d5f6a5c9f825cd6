/*
 * Manages a pixel buffer that is either its own storage or borrowed memory, addressed row by row.
 */
#include "engine/render/render_image.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

// storage_ stays empty, so the caller must keep the pixels alive while the view is used.
RenderImage RenderImage::view(std::uint32_t* pixels, int width, int height, int pitch) {
    RenderImage img;
    img.data_ = pixels;
    img.width_ = width;
    img.height_ = height;
    img.pitch_ = pitch;
    return img;
}

void RenderImage::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    storage_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    data_ = storage_.data();
    width_ = width;
    height_ = height;
    pitch_ = width;
}

void RenderImage::fill(Color32 c) {
    const std::uint32_t p = pack(c);
    // Row by row, because a view's pitch may exceed its width and the padding must stay untouched.
    for (int y = 0; y < height_; ++y) std::fill_n(row(y), width_, p);
}

void RenderImage::copyFrom(const RenderImage& src) {
    if (src.width_ != width_ || src.height_ != height_) throw std::invalid_argument("RenderImage::copyFrom: sizes differ");
    // Same buffer: nothing to copy, and memcpy forbids overlap.
    if (src.data_ == data_) return;
    for (int y = 0; y < height_; ++y)
        std::memcpy(row(y), src.row(y), static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
}

}  // namespace engine
