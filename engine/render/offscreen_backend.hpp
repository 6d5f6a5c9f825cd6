#pragma once
// OffscreenBackend: SDL's software renderer drawing into an ARGB8888 surface. Opens no window
// and needs no display or video driver, so headless runs and tests read real pixels back.
#include "engine/render/render_backend.hpp"
#include "engine/render/sdl_canvas.hpp"
#include "engine/render/sdl_handles.hpp"

namespace engine {

class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend(int width = 540, int height = 960);
    ~OffscreenBackend() override;
    OffscreenBackend(const OffscreenBackend&) = delete;
    OffscreenBackend& operator=(const OffscreenBackend&) = delete;

    std::string name() const override { return "offscreen"; }
    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    // A new surface of another size (its pixels start black).
    void resize(int width, int height);

    void beginFrame(Color32 background) override;
    void draw(const ScreenCommand& cmd) override;
    bool acquireFrame(RenderImage& out) override;
    void commitFrame(const RenderImage& img) override;
    void endFrame() override;

    // The frame's pixels after any pending drawing.
    SDL_Surface* surface();
    Color32 pixel(int x, int y);

private:
    void create(int width, int height);

    // Declared in teardown order reversed: the canvas's textures, then the renderer, then the
    // surface it draws on.
    SurfacePtr surface_;
    SdlRendererPtr renderer_;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace engine
