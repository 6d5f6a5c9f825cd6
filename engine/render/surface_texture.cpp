/*
 * Wraps an SDL surface as a texture, either owning it or borrowing the caller's pointer. create()
 * reports failure by throwing, so its result is never null.
 */
#include "engine/render/surface_texture.hpp"

#include <stdexcept>
#include <string>

namespace engine {

// surface_ is read from owned_, so owned_ must be declared before it in the class.
SurfaceTexture::SurfaceTexture(SurfacePtr surface) : owned_(std::move(surface)), surface_(owned_.get()) {}

std::shared_ptr<SurfaceTexture> SurfaceTexture::borrow(SDL_Surface* surface) {
    return std::make_shared<SurfaceTexture>(BorrowTag{}, surface);
}

std::shared_ptr<SurfaceTexture> SurfaceTexture::create(int width, int height) {
    // No renderer takes a side beyond this; refusing early also spares a giant allocation.
    constexpr int kMaxSide = 16384;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::runtime_error("cannot create a surface of " + std::to_string(width) + " x " + std::to_string(height));
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
    // Zero is fully transparent in ARGB8888, so a new texture starts out invisible.
    SDL_FillRect(s.get(), nullptr, 0);
    return std::make_shared<SurfaceTexture>(std::move(s));
}

// Without a surface both sizes are 0, which Sprite::uvAt() checks before dividing.
int SurfaceTexture::width() const { return surface_ ? surface_->w : 0; }
int SurfaceTexture::height() const { return surface_ ? surface_->h : 0; }

}  // namespace engine
