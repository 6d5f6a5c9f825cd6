#pragma once
// Rectangle copies straight into an ARGB8888 surface, for the offscreen backend: SDL's
// software renderer tints and blends textures pixel by pixel through a generic path that
// costs several times these loops, and rectangles are most of what a frame draws.
// Blending is SDL's "blend" mode: out = src * a + dst * (1 - a), alpha a + dstA * (1 - a).
#include <cstdint>
#include <span>

#include "engine/core/math.hpp"
#include "engine/render/render_backend.hpp"

struct SDL_Surface;

namespace engine {

// Fills dst (screen pixels) with colour c, blended; only inside clip.
void softFill(SDL_Surface& target, const PixelRect& dst, const PixelRect& clip, Color32 c);

// How the texels of a source rectangle vary. A 9-slice's centre is one texel value throughout and
// its edges vary along one axis only, as do flat images: such copies are fills, or one filtered
// row blended again and again, with the same pixels as filtering each.
struct TexelSpread {
    bool rowsUniform = false;     // every row is one value
    bool columnsUniform = false;  // every column is one value
};
TexelSpread texelSpread(const SDL_Surface& source, const PixelRect& src);

// Copies the texels src of an ARGB8888 source (rows top to bottom) onto dst, tinted by mod and
// blended; only inside clip. Same-size copies take texels as they are; magnified axes filter
// bilinearly within the source rectangle, minified ones take the nearest. `spread` is
// texelSpread(source, src) when known.
void softCopy(SDL_Surface& target, const PixelRect& dst, const PixelRect& clip, const SDL_Surface& source, const PixelRect& src,
              Color32 mod, TexelSpread spread = {});

// The texels softCopy would blend for a copy of src onto a w x h rectangle, filtered, into `out`
// (ARGB8888, w x h): copying them same-size later gives the same pixels, without filtering again.
void softResample(const SDL_Surface& source, const PixelRect& src, SDL_Surface& out);

// How much of each pixel of `area` a mask's triangles cover, 0..255 row by row into out
// (area.w * area.h): the alpha of `source` (ARGB8888; null: opaque) filtered bilinearly at the
// pixel's centre, 0 where no triangle is. Vertex colours do not count.
void softCoverage(const SDL_Surface* source, std::span<const Vertex> vertices, std::span<const int> indices,
                  const PixelRect& area, std::uint8_t* out);

// Mixes the pixels of `area` with `before` (the same pixels earlier, row by row): the target
// keeps coverage c of itself and 1 - c of before.
void softMix(SDL_Surface& target, const PixelRect& area, const std::uint32_t* before, const std::uint8_t* coverage);

}  // namespace engine
