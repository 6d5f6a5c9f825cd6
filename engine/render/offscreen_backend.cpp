#include "engine/render/offscreen_backend.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/render/render_image.hpp"

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height) { create(width, height); }

OffscreenBackend::~OffscreenBackend() {
    canvas_.reset();
    renderer_.reset();
}

void OffscreenBackend::create(int width, int height) {
    canvas_.reset();
    renderer_.reset();
    // Sizes below 1 become 1, so a 0 x 0 request still asks for a one-pixel surface.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    canvas_ = std::make_unique<SdlCanvas>(renderer_.get(), surface_.get());
}

void OffscreenBackend::resize(int width, int height) {
    if (width == surface_->w && height == surface_->h) return;
    create(width, height);
}

void OffscreenBackend::beginFrame(Color32 background) {
    ++stats_.frames;
    stats_.commands = stats_.triangles = stats_.quadCopies = stats_.drawCalls = stats_.uploads = stats_.coverageMixes = 0;
    canvas_->beginFrame(stats_);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    // SDL's clear sets the same value pixel by pixel, at a seventh of a frame's cost.
    SDL_Surface* surf = surface();
    const std::uint32_t value = SDL_MapRGBA(surf->format, background.r, background.g, background.b, background.a);
    for (int y = 0; y < surf->h; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surf->pixels) + y * surf->pitch), surf->w, value);
}

void OffscreenBackend::draw(const ScreenCommand& cmd) { canvas_->draw(cmd, stats_, surface_->w, surface_->h); }

SDL_Surface* OffscreenBackend::surface() {
    SDL_RenderFlush(renderer_.get());
    return surface_.get();
}

Color32 OffscreenBackend::pixel(int x, int y) {
    SDL_Surface* s = surface();
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    // pitch is the row length in bytes and may exceed 4 * w, so rows are stepped in bytes before
    // the cast to pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    return RenderImage::unpack(row[x]);
}

bool OffscreenBackend::acquireFrame(RenderImage& out) {
    SDL_Surface* s = surface();
    out = RenderImage::view(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
    return true;
}

void OffscreenBackend::commitFrame(const RenderImage& img) {
    SDL_Surface* s = surface();
    // A frame of another size, such as one acquired before a resize, is dropped and the surface
    // keeps its content.
    if (img.width() != s->w || img.height() != s->h) return;
    RenderImage target = RenderImage::view(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
    target.copyFrom(img);
}

void OffscreenBackend::endFrame() { SDL_RenderFlush(renderer_.get()); }

}  // namespace engine
