#pragma once
// Owning pointers for the SDL objects the renderer makes, so every exit path frees them.
#include <memory>

#include <SDL.h>

namespace engine {

struct SdlSurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlTextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlRendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlWindowFree {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureFree>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererFree>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowFree>;

}  // namespace engine
