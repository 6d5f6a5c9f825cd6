#pragma once
// WindowBackend: a resizable SDL window (portrait 540 x 960 by default) with an accelerated
// renderer, or SDL's software renderer when none is available. Frames are drawn into a target
// texture first so that post-render passes and screenshots can read the last frame. With a
// software renderer a frame is drawn as an offscreen one, then shown: the same pixels as a
// screenshot, through the faster copies, rather than SDL's own triangle rules.
#include <vector>

#include "engine/render/offscreen_backend.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/sdl_canvas.hpp"
#include "engine/render/sdl_handles.hpp"

namespace engine {

class WindowBackend final : public RenderBackend {
public:
    // Throws std::runtime_error when no window can be opened.
    explicit WindowBackend(const BackendOptions& options = {});
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    std::string name() const override;
    int width() const override;
    int height() const override;

    void beginFrame(Color32 background) override;
    void draw(const ScreenCommand& cmd) override;
    bool acquireFrame(RenderImage& out) override;
    void commitFrame(const RenderImage& img) override;
    void endFrame() override;

    SDL_Window* window() const { return window_.get(); }

private:
    void ensureTarget(int w, int h);

    bool videoInit_ = false;
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    std::unique_ptr<SdlCanvas> canvas_;
    SdlTexturePtr target_;   // the frame, kept after presenting
    SdlTexturePtr upload_;   // streaming texture for post-render results
    std::unique_ptr<OffscreenBackend> soft_;  // software renderers: where frames are drawn
    SdlTexturePtr shown_;                     // and how they reach the window
    int targetW_ = 0, targetH_ = 0;
    bool targets_ = true;     // false when the renderer cannot draw into textures
};

}  // namespace engine
