#include "engine/render/window_backend.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/render_image.hpp"

namespace engine {

WindowBackend::WindowBackend(const BackendOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    videoInit_ = true;
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_RESIZABLE));
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("SDL window: " + why);
    }
    if (options.minWidth > 0 || options.minHeight > 0)
        SDL_SetWindowMinimumSize(window_.get(), std::max(options.minWidth, 1), std::max(options.minHeight, 1));
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync));
    if (!renderer_) {
        Log::warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        const std::string why = SDL_GetError();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("SDL renderer: " + why);
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_.get());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        soft_ = std::make_unique<OffscreenBackend>(std::max(width(), 1), std::max(height(), 1));
}

WindowBackend::~WindowBackend() {
    canvas_.reset();
    soft_.reset();
    shown_.reset();
    upload_.reset();
    target_.reset();
    renderer_.reset();
    window_.reset();
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string WindowBackend::name() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    return std::string("window (") + (info.name ? info.name : "?") + ")";
}

int WindowBackend::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
}

int WindowBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
}

// Makes a new target when there is none or the size changed. A minimised 0 x 0 window is still
// recorded as the size, so restoring it to 540 x 960 counts as a resize.
void WindowBackend::ensureTarget(int w, int h) {
    const bool resized = w != targetW_ || h != targetH_;
    targetW_ = w;
    targetH_ = h;
    if (!targets_ || (target_ && !resized) || w <= 0 || h <= 0) return;  // minimised: keep the old one
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    target_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    upload_.reset();
    if (!target_) {
        Log::warning(std::string("drawing straight to the window (no render target): ") + SDL_GetError());
        // Stops later frames from trying again and repeating the warning.
        targets_ = false;
    }
}

void WindowBackend::beginFrame(Color32 background) {
    if (soft_) {
        if (width() > 0 && height() > 0) soft_->resize(width(), height());  // minimised: keep the old size
        soft_->beginFrame(background);
        stats_ = soft_->stats();
        return;
    }
    ++stats_.frames;
    stats_.commands = stats_.triangles = stats_.quadCopies = stats_.drawCalls = stats_.uploads = stats_.coverageMixes = 0;
    canvas_->beginFrame(stats_);
    ensureTarget(width(), height());
    if (target_) SDL_SetRenderTarget(renderer_.get(), target_.get());
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_.get());
}

void WindowBackend::draw(const ScreenCommand& cmd) {
    if (soft_) {
        soft_->draw(cmd);
        stats_ = soft_->stats();
        return;
    }
    canvas_->draw(cmd, stats_, targetW_, targetH_);
}

bool WindowBackend::acquireFrame(RenderImage& out) {
    if (soft_) return soft_->acquireFrame(out);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_.get());
    if (target_) SDL_SetRenderTarget(renderer_.get(), target_.get());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    if (target_) SDL_QueryTexture(target_.get(), nullptr, nullptr, &w, &h);
    if (w <= 0 || h <= 0) {
        SDL_SetRenderTarget(renderer_.get(), before);
        return false;
    }
    out.resize(w, h);
    const bool ok = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.row(0),
                                         out.pitch() * static_cast<int>(sizeof(std::uint32_t))) == 0;
    SDL_SetRenderTarget(renderer_.get(), before);
    return ok;
}

void WindowBackend::commitFrame(const RenderImage& img) {
    if (img.empty()) return;
    if (soft_) {
        soft_->commitFrame(img);
        return;
    }
    int uw = 0, uh = 0;
    if (upload_) SDL_QueryTexture(upload_.get(), nullptr, nullptr, &uw, &uh);
    if (!upload_ || uw != img.width() || uh != img.height()) {
        upload_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, img.width(),
                                        img.height()));
        if (!upload_) return;
        SDL_SetTextureBlendMode(upload_.get(), SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(upload_.get(), nullptr, img.row(0), img.pitch() * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_RenderCopy(renderer_.get(), upload_.get(), nullptr, nullptr);
}

void WindowBackend::endFrame() {
    if (soft_) {
        soft_->endFrame();
        SDL_Surface* s = soft_->surface();
        int sw = 0, sh = 0;
        if (shown_) SDL_QueryTexture(shown_.get(), nullptr, nullptr, &sw, &sh);
        if (!shown_ || sw != s->w || sh != s->h) {
            shown_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h));
            if (shown_) SDL_SetTextureBlendMode(shown_.get(), SDL_BLENDMODE_NONE);
        }
        if (shown_) {
            SDL_UpdateTexture(shown_.get(), nullptr, s->pixels, s->pitch);
            SDL_RenderSetClipRect(renderer_.get(), nullptr);
            SDL_RenderCopy(renderer_.get(), shown_.get(), nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_.get());
        return;
    }
    if (target_) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        SDL_RenderCopy(renderer_.get(), target_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_.get());
}

}  // namespace engine
