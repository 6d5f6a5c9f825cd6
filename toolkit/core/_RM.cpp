/*
 * Decodes an image held in memory and puts it on a raw interface image. The bytes become a
 * surface, then an ARGB8888 copy that a new texture takes over. A step that fails leaves texture
 * null, and that single test decides between logging and replacing.
 */
#include "toolkit/core/_RM.hpp"

#include <limits>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/surface_texture.hpp"
#include "engine/ui/raw_image.hpp"

namespace toolkit::Extensions {

void _RM::SetImagem(engine::RawImage& RM, std::span<const std::uint8_t> ByteImagem, int /*Width*/, int /*Height*/) {
    // The starting size only matters until decoding, which replaces it; a failure keeps the old texture.
    std::shared_ptr<engine::SurfaceTexture> texture;
    // The stream below takes its size as an int, so a larger buffer is refused before the cast
    // could overflow.
    if (!ByteImagem.empty() && ByteImagem.size() <= static_cast<size_t>(std::numeric_limits<int>::max())) {
        engine::SurfacePtr raw(
            IMG_Load_RW(SDL_RWFromConstMem(ByteImagem.data(), static_cast<int>(ByteImagem.size())), 1));
        if (raw) {
            engine::SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (argb) texture = std::make_shared<engine::SurfaceTexture>(std::move(argb));
        }
    }
    if (!texture) {
        engine::Log::info("Não foi possível carregar a imagem", RM.objectName());
        return;
    }
    RM.setTexture(std::move(texture));
}

}  // namespace toolkit::Extensions
