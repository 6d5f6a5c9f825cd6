#pragma once
// SurfaceTexture: a Texture over an SDL_Surface, owned or borrowed. Code that edits the pixels
// calls touch() afterwards so that backends upload the new version.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sdl_handles.hpp"

namespace engine {

class SurfaceTexture final : public Texture {
public:
    struct BorrowTag {};
    // Takes ownership of `surface`.
    explicit SurfaceTexture(SurfacePtr surface);
    // Borrows `surface` (see borrow()).
    SurfaceTexture(BorrowTag, SDL_Surface* surface) : surface_(surface) {}
    // Borrows `surface`; the caller keeps it alive as long as this texture.
    static std::shared_ptr<SurfaceTexture> borrow(SDL_Surface* surface);
    // A new transparent ARGB8888 surface of the given size.
    static std::shared_ptr<SurfaceTexture> create(int width, int height);

    SDL_Surface* surface() const override { return surface_; }
    std::uint64_t version() const override { return version_; }
    int width() const override;
    int height() const override;

    void touch() { ++version_; markSceneChanged(); }
    void setVersion(std::uint64_t v) { version_ = v; }

private:
    SurfacePtr owned_;
    SDL_Surface* surface_ = nullptr;
    std::uint64_t version_ = 0;
};

}  // namespace engine
