#pragma once
// Rectangle copies straight into an ARGB8888 surface, for the offscreen backend: SDL's
// software renderer tints and blends textures pixel by pixel through a generic path that
// costs several times these loops, and rectangles are most of what a frame draws.
// Blending is SDL's "blend" mode: out = src * a + dst * (1 - a), alpha a + dstA * (1 - a).
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/render/render_backend.hpp"

struct SDL_Surface;

namespace engine {

// Fills dst (screen pixels) with colour c, blended; only inside clip.
void softFill(SDL_Surface& target, const PixelRect& dst, const PixelRect& clip, Color32 c);

// Copies the texels [sx0, sx1) x [sy0, sy1) of an ARGB8888 source (rows top to bottom) onto dst,
// tinted by mod and blended; only inside clip. Same-size copies take texels as they are;
// magnified axes filter bilinearly within the source rectangle, minified ones take the nearest.
void softCopy(SDL_Surface& target, const PixelRect& dst, const PixelRect& clip, const SDL_Surface& source, const PixelRect& src,
              Color32 mod);

}  // namespace engine
