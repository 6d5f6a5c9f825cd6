#include "engine/render/sdl_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/soft_blit.hpp"

namespace engine {
namespace {

static_assert(sizeof(Color32) == sizeof(SDL_Color), "vertex colours go to SDL as they are");

// Also the smallest width and height a quad may have, which keeps its opposite edges
// distinguishable.
constexpr float kEdgeEps = 1e-3f;   // screen pixels
constexpr float kUvEps = 1e-5f;
constexpr float kTexelEps = 1e-2f;  // texture pixels

bool near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

// Leftovers short of a triangle are dropped: 7 indices make 2 triangles.
int triangleCount(const ScreenCommand& cmd) {
    return static_cast<int>((cmd.indices.empty() ? cmd.vertices.size() : cmd.indices.size()) / 3);
}

int vertexAt(const ScreenCommand& cmd, int k) { return cmd.indices.empty() ? k : cmd.indices[static_cast<std::size_t>(k)]; }

// An axis-aligned rectangle drawn by two triangles: screen bounds, colour, uv at its corners.
struct Quad {
    float x0, y0, x1, y1;      // top-left and bottom-right, screen pixels
    float u0, v0, u1, v1;      // uv at (x0, y0) and (x1, y1)
    Color32 color;
};

// Triangles t and t + 1 as the corners of an axis-aligned rectangle split along a diagonal: four
// distinct corners, no overlap (which blending would show). Bit 0 of a corner's index: right;
// bit 1: bottom.
struct Corners {
    const Vertex* at[4];
    float x0, y0, x1, y1;
};

bool rectOf(const ScreenCommand& cmd, int t, Corners& c) {
    int ids[6];
    for (int k = 0; k < 6; ++k) ids[k] = vertexAt(cmd, 3 * t + k);
    const Vertex* uniq[4];
    int slot[6];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        const Vertex& v = cmd.vertices[static_cast<std::size_t>(ids[k])];
        int found = -1;
        for (int s = 0; s < n && found < 0; ++s) {
            const bool same = cmd.indices.empty() ? (uniq[s]->pos == v.pos && uniq[s]->uv == v.uv && uniq[s]->color == v.color)
                                                  : uniq[s] == &v;
            if (same) found = s;
        }
        if (found < 0) {
            if (n == 4) return false;
            uniq[n] = &v;
            found = n++;
        }
        slot[k] = found;
    }
    if (n != 4) return false;
    float x0 = uniq[0]->pos.x, x1 = x0, y0 = uniq[0]->pos.y, y1 = y0;
    for (const Vertex* v : uniq) {
        x0 = std::min(x0, v->pos.x);
        x1 = std::max(x1, v->pos.x);
        y0 = std::min(y0, v->pos.y);
        y1 = std::max(y1, v->pos.y);
    }
    if (x1 - x0 <= kEdgeEps || y1 - y0 <= kEdgeEps) return false;
    c = {{}, x0, y0, x1, y1};
    int cornerOf[4];
    for (int s = 0; s < 4; ++s) {
        const Vertex* v = uniq[s];
        const int cx = near(v->pos.x, x0, kEdgeEps) ? 0 : near(v->pos.x, x1, kEdgeEps) ? 1 : -1;
        const int cy = near(v->pos.y, y0, kEdgeEps) ? 0 : near(v->pos.y, y1, kEdgeEps) ? 1 : -1;
        if (cx < 0 || cy < 0) return false;
        const int k = cx | (cy << 1);
        if (c.at[k]) return false;
        c.at[k] = v;
        cornerOf[s] = k;
    }
    // Each triangle leaves out one corner; the two left out must be opposite.
    int left[2];
    for (int tri = 0; tri < 2; ++tri) {
        int used = 0;
        for (int k = 0; k < 3; ++k) used |= 1 << cornerOf[slot[tri * 3 + k]];
        if (__builtin_popcount(used) != 3) return false;
        left[tri] = __builtin_ctz(~used & 0xF);
    }
    return (left[0] ^ left[1]) == 3;
}

// u constant down each side and v along each edge: the texture upright or mirrored, not turned.
bool uvAlongAxes(const Corners& c) {
    return near(c.at[0]->uv.x, c.at[2]->uv.x, kUvEps) && near(c.at[1]->uv.x, c.at[3]->uv.x, kUvEps) &&
           near(c.at[0]->uv.y, c.at[1]->uv.y, kUvEps) && near(c.at[2]->uv.y, c.at[3]->uv.y, kUvEps);
}

// Triangles t and t + 1 as a quad: an axis-aligned rectangle of one colour, uv linear per axis.
bool asQuad(const ScreenCommand& cmd, int t, Quad& q) {
    Corners c;
    if (!rectOf(cmd, t, c) || !uvAlongAxes(c)) return false;
    for (const Vertex* v : c.at)
        if (!(v->color == c.at[0]->color)) return false;
    q = {c.x0, c.y0, c.x1, c.y1, c.at[0]->uv.x, c.at[0]->uv.y, c.at[3]->uv.x, c.at[3]->uv.y, c.at[0]->color};
    return true;
}

// Pixel rows and columns whose centres the quad covers, as the triangle rasteriser would.
SDL_FRect coveredPixels(const Quad& q) {
    // From 2.6 to 5.4 covers pixels 3 and 4: 5 - 3 = 2. From 2.6 to 3.4 both edges round to 3 and
    // the width is 0, which the caller must expect.
    const float x0 = std::round(q.x0), y0 = std::round(q.y0);
    return {x0, y0, std::round(q.x1) - x0, std::round(q.y1) - y0};
}

// Source pixels of a quad when they are whole texels, unflipped and inside the texture.
bool sourceRect(const Quad& q, int tw, int th, SDL_Rect& src) {
    if (q.u1 <= q.u0 || q.v1 <= q.v0) return false;
    const float sx = q.u0 * tw, sy = q.v0 * th, ex = q.u1 * tw, ey = q.v1 * th;
    const float rx = std::round(sx), ry = std::round(sy), rex = std::round(ex), rey = std::round(ey);
    if (!near(sx, rx, kTexelEps) || !near(sy, ry, kTexelEps) || !near(ex, rex, kTexelEps) || !near(ey, rey, kTexelEps))
        return false;
    if (rx < 0 || ry < 0 || rex > tw || rey > th) return false;
    src = {static_cast<int>(rx), static_cast<int>(ry), static_cast<int>(rex - rx), static_cast<int>(rey - ry)};
    return src.w > 0 && src.h > 0;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* direct) : renderer_(renderer), direct_(direct) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    truncates_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

void SdlCanvas::beginFrame(BackendStats& stats) {
    // Forget device textures of Textures that no longer exist, now and then.
    if (++frame_ % 60 == 0) std::erase_if(cache_, [](auto& kv) { return kv.second.source.expired(); });
    stats.cachedTextures = cache_.size();
    sdlPending_ = true;  // the backend's clear
}

SdlCanvas::Source SdlCanvas::sourceFor(const TextureRef* texture) {
    Source src;
    if (!texture || !*texture) return src;
    const TextureRef& t = *texture;
    SDL_Surface* s = t->surface();
    if (!s || s->w <= 0 || s->h <= 0) return src;
    Entry& e = cache_[t->textureId()];
    if (e.source.expired()) e.source = t;
    src = {t.get(), &e, s->w, s->h};
    return src;
}

// Returns the cached texture while version and size match. A new version of the same size is
// uploaded into the existing texture; a new size needs a new one, as SDL textures cannot be
// resized.
SDL_Texture* SdlCanvas::device(Source& src, BackendStats& stats) {
    if (!src.entry) return nullptr;
    Entry& e = *src.entry;
    SDL_Surface* s = src.texture->surface();
    if (e.texture && e.version == src.texture->version() && e.width == s->w && e.height == s->h) return e.texture.get();
    if (!e.texture || e.width != s->w || e.height != s->h) {
        e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
        if (!e.texture) {
            Log::error(std::string("cannot create a device texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        e.width = s->w;
        e.height = s->h;
        // SDL textures start with a white, opaque modulation, so the cached value must say the
        // same or setMod would skip a needed call.
        e.mod = {255, 255, 255, 255};
    }
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        SDL_LockSurface(s);
        SDL_UpdateTexture(e.texture.get(), nullptr, s->pixels, s->pitch);
        SDL_UnlockSurface(s);
    } else if (const SDL_Surface* argb = pixels(src)) {
        SDL_UpdateTexture(e.texture.get(), nullptr, argb->pixels, argb->pitch);
    }
    e.version = src.texture->version();
    ++stats.uploads;
    stats.cachedTextures = cache_.size();
    return e.texture.get();
}

// Gives ARGB8888 pixels that can be read without locking: the surface itself when it qualifies,
// otherwise a converted copy kept in the entry. The copy is replaced when version or size changes,
// so the pointer should not be kept. Null when the conversion fails.
const SDL_Surface* SdlCanvas::pixels(Source& src) {
    if (!src.entry) return nullptr;
    SDL_Surface* s = src.texture->surface();
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s)) return s;
    Entry& e = *src.entry;
    if (!e.argb || e.argbVersion != src.texture->version() || e.argb->w != s->w || e.argb->h != s->h) {
        e.argb.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
        e.argbVersion = src.texture->version();
    }
    return e.argb.get();
}

TexelSpread SdlCanvas::spreadOf(Source& src, const SDL_Surface& pixels, const PixelRect& rect) {
    Entry& e = *src.entry;
    if (e.spreadVersion != src.texture->version()) {
        e.spreads.clear();
        e.resampled.clear();
        e.resampledBytes = 0;
        e.spreadVersion = src.texture->version();
    }
    const auto key = (std::uint64_t(std::uint16_t(rect.x)) << 48) | (std::uint64_t(std::uint16_t(rect.y)) << 32) |
                     (std::uint64_t(std::uint16_t(rect.w)) << 16) | std::uint16_t(rect.h);
    auto [it, added] = e.spreads.try_emplace(key);
    if (added) it->second = texelSpread(pixels, rect);
    return it->second;
}

const SDL_Surface* SdlCanvas::resampledOf(Source& src, const SDL_Surface& pixels, const PixelRect& rect, int w, int h) {
    // Within these the key below is exact: 14 + 14 + 10 + 10 + 7 + 7 bits.
    constexpr int kMaxSide = 96;
    constexpr std::size_t kMaxBytes = 4 << 20;  // per texture; an animated scale starts afresh past it
    if (w > kMaxSide || h > kMaxSide || rect.x < 0 || rect.y < 0 || rect.x >= (1 << 14) || rect.y >= (1 << 14) ||
        rect.w > 1023 || rect.h > 1023)
        return nullptr;
    Entry& e = *src.entry;  // spreadOf, asked first, dropped those of an older version
    const std::uint64_t key = (std::uint64_t(rect.x) << 48) | (std::uint64_t(rect.y) << 34) | (std::uint64_t(rect.w) << 24) |
                              (std::uint64_t(rect.h) << 14) | (std::uint64_t(w) << 7) | std::uint64_t(h);
    if (auto it = e.resampled.find(key); it != e.resampled.end()) return it->second.get();
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (e.resampledBytes + bytes > kMaxBytes) {
        e.resampled.clear();
        e.resampledBytes = 0;
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    softResample(pixels, rect, *out);
    e.resampledBytes += bytes;
    return e.resampled.emplace(key, std::move(out)).first->second.get();
}

// Needs a created device texture. SDL is called only for the parts that differ from the last
// values set.
void SdlCanvas::setMod(Entry& e, Color32 c) {
    if (e.mod.r != c.r || e.mod.g != c.g || e.mod.b != c.b) SDL_SetTextureColorMod(e.texture.get(), c.r, c.g, c.b);
    if (e.mod.a != c.a) SDL_SetTextureAlphaMod(e.texture.get(), c.a);
    e.mod = c;
}

// The clip is kept twice: SDL applies its own to its drawing, while the software blits bypass SDL
// and are given clip_.
void SdlCanvas::setClip(const PixelRect* r) {
    if (r) {
        const SDL_Rect sr{r->x, r->y, r->w, r->h};
        SDL_RenderSetClipRect(renderer_, &sr);
        clip_ = *r;
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // A rectangle far larger than a frame stands for no clip, so the blits need no separate
        // case.
        clip_ = {0, 0, 1 << 30, 1 << 30};
    }
}

void SdlCanvas::drawGeometry(const ScreenCommand& cmd, Source& src, BackendStats& stats, int firstTriangle, int count) {
    if (count <= 0) return;
    SDL_Texture* tex = device(src, stats);
    if (tex) setMod(*src.entry, {255, 255, 255, 255});  // vertex colours carry the tint
    const Vertex* v = cmd.vertices.data();
    const int* idx = cmd.indices.empty() ? nullptr : cmd.indices.data() + firstTriangle * 3;
    const Vertex* base = idx ? v : v + firstTriangle * 3;
    const int nverts = idx ? static_cast<int>(cmd.vertices.size()) : count * 3;
    if (truncates_) {
        // SDL's software rasteriser cuts positions down to whole pixels, so an edge a hair
        // above a pixel boundary took a whole row more than a device (and the rectangle copies)
        // would. Half a pixel more turns the cut into rounding: the pixels whose centres the
        // triangle covers.
        shifted_.assign(base, base + nverts);
        for (Vertex& s : shifted_) s.pos += Vec2{0.5f, 0.5f};
        base = shifted_.data();
    }
    const auto raw = [&](int from, int n) {
        if (n <= 0) return;
        SDL_RenderGeometryRaw(renderer_, tex, &base->pos.x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&base->color),
                              sizeof(Vertex), &base->uv.x, sizeof(Vertex), idx ? nverts : n * 3,
                              idx ? static_cast<const void*>(idx + from * 3) : static_cast<const void*>(nullptr),
                              idx ? n * 3 : 0, idx ? static_cast<int>(sizeof(int)) : 0);
    };
    int from = 0;
    if (truncates_ && idx) {
        // SDL's software renderer redraws two indexed triangles sharing an edge that make an
        // axis-aligned rectangle as a copy of the uv rectangle between two opposite corners, as if
        // u ran along x: a quarter-turned quad came out mirrored instead of turned. Such a pair is
        // drawn in separate calls, which SDL never joins into a rectangle.
        for (int t = 0; t + 1 < count; ++t) {
            Corners c;
            if (!rectOf(cmd, firstTriangle + t, c) || uvAlongAxes(c)) continue;
            raw(from, t + 1 - from);
            from = t + 1;
        }
    }
    raw(from, count - from);
    sdlPending_ = true;
}

void SdlCanvas::drawSnapped(const ScreenCommand& cmd, Source& src, BackendStats& stats) {
    // A device draws the whole run in one call; vertex colours carry every tint. Rectangles of
    // whole texels land on whole pixels, as the offscreen copies do, so that a window shows the
    // pixels a screenshot does rather than a rectangle filtered across a pixel's fraction.
    const int tris = triangleCount(cmd);
    const bool textured = src.entry != nullptr;
    snapped_.clear();
    snapped_.reserve(static_cast<std::size_t>(tris) * 3);
    for (int t = 0; t < tris;) {
        Quad q;
        SDL_Rect from{};
        if (t + 1 < tris && asQuad(cmd, t, q) && (!textured || sourceRect(q, src.width, src.height, from))) {
            const SDL_FRect d = coveredPixels(q);
            for (int k = 0; k < 6; ++k) {
                Vertex v = cmd.vertices[static_cast<std::size_t>(vertexAt(cmd, 3 * t + k))];
                v.pos.x = near(v.pos.x, q.x0, kEdgeEps) ? d.x : d.x + d.w;
                v.pos.y = near(v.pos.y, q.y0, kEdgeEps) ? d.y : d.y + d.h;
                snapped_.push_back(v);
            }
            t += 2;
            continue;
        }
        for (int k = 0; k < 3; ++k) snapped_.push_back(cmd.vertices[static_cast<std::size_t>(vertexAt(cmd, 3 * t + k))]);
        ++t;
    }
    ScreenCommand flat = cmd;
    flat.vertices = snapped_;
    flat.indices = {};
    drawGeometry(flat, src, stats, 0, tris);
}

void SdlCanvas::drawTriangles(const ScreenCommand& cmd, Source& src, BackendStats& stats) {
    const int tris = triangleCount(cmd);
    ++stats.drawCalls;
    if (!direct_) {
        drawSnapped(cmd, src, stats);
        return;
    }
    // SDL's software rasteriser tints and blends texels one by one through a generic path:
    // whole-texel rectangles are copied straight into the surface instead, in order with the
    // triangles around them.
    const bool textured = src.entry != nullptr;
    int pending = 0;  // first triangle not yet drawn
    int t = 0;
    while (t + 1 < tris) {
        Quad q;
        SDL_Rect from{};
        if (!asQuad(cmd, t, q) || (textured && !sourceRect(q, src.width, src.height, from))) {
            ++t;
            continue;
        }
        drawGeometry(cmd, src, stats, pending, t - pending);
        const SDL_FRect dst = coveredPixels(q);
        if (dst.w > 0 && dst.h > 0) {
            const PixelRect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
            if (sdlPending_) {
                SDL_RenderFlush(renderer_);
                sdlPending_ = false;
            }
            const SDL_Surface* px = textured ? pixels(src) : nullptr;
            if (!textured) softFill(*direct_, to, clip_, q.color);
            else if (px) {
                const PixelRect rect{from.x, from.y, from.w, from.h};
                const TexelSpread spread = spreadOf(src, *px, rect);
                const bool scaled = rect.w != to.w || rect.h != to.h;
                const SDL_Surface* kept =
                    scaled && !spread.rowsUniform && !spread.columnsUniform ? resampledOf(src, *px, rect, to.w, to.h) : nullptr;
                if (kept) softCopy(*direct_, to, clip_, *kept, {0, 0, to.w, to.h}, q.color);
                else softCopy(*direct_, to, clip_, *px, rect, q.color, spread);
            }
        }
        ++stats.quadCopies;
        t += 2;
        pending = t;
    }
    drawGeometry(cmd, src, stats, pending, tris - pending);
}

void SdlCanvas::drawCovered(const ScreenCommand& cmd, Source& src, BackendStats& stats, const PixelRect& area) {
    ++stats.coverageMixes;
    if (!direct_) {
        if (drawCoveredOnDevice(cmd, src, stats, area)) return;
        setClip(&area);  // no scratch target: the mask's rect, as before shapes
        drawTriangles(cmd, src, stats);
        setClip(nullptr);
        return;
    }
    if (sdlPending_) {
        SDL_RenderFlush(renderer_);
        sdlPending_ = false;
    }
    const std::size_t n = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
    before_.resize(n);
    for (int y = 0; y < area.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(direct_->pixels) +
                                                                 (area.y + y) * direct_->pitch) + area.x;
        std::copy_n(row, area.w, before_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w));
    }
    setClip(&area);
    drawTriangles(cmd, src, stats);
    setClip(nullptr);
    if (sdlPending_) {
        SDL_RenderFlush(renderer_);
        sdlPending_ = false;
    }
    const ScreenCoverage& cov = *cmd.coverage;
    Source mask = sourceFor(cov.texture);
    coverage_.resize(n);
    softCoverage(mask.entry ? pixels(mask) : nullptr, cov.vertices, cov.indices, area, coverage_.data());
    if (cov.inverted)
        for (std::uint8_t& c : coverage_) c = static_cast<std::uint8_t>(255 - c);
    softMix(*direct_, area, before_.data(), coverage_.data());
}

bool SdlCanvas::drawCoveredOnDevice(const ScreenCommand& cmd, Source& src, BackendStats& stats, const PixelRect& area) {
    // The frame's target is copied into a scratch target of its size, the run drawn there, the
    // scratch's alpha replaced by the coverage and the scratch blended back: what was there shows
    // by 1 - coverage, the run's result by the coverage.
    SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
    if (deviceCoverageFailed_ || !frame) return false;
    int fw = 0, fh = 0;
    SDL_QueryTexture(frame, nullptr, nullptr, &fw, &fh);
    if (!scratch_ || scratchW_ != fw || scratchH_ != fh) {
        scratch_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fw, fh));
        scratchW_ = fw;
        scratchH_ = fh;
    }
    const SDL_BlendMode replaceAlpha =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
    // dst alpha - src alpha. The colour keeps dst (dst * 1 - src * 0) through the same operation,
    // because SDL's OpenGL renderer refuses modes whose colour and alpha operations differ.
    const SDL_BlendMode subtractAlpha =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
    const ScreenCoverage& cov = *cmd.coverage;
    Source mask = sourceFor(cov.texture);
    SDL_Texture* maskTex = device(mask, stats);
    const SDL_BlendMode maskMode = cov.inverted ? subtractAlpha : replaceAlpha;
    if (!scratch_ || SDL_SetRenderDrawBlendMode(renderer_, replaceAlpha) != 0 ||
        (maskTex && SDL_SetTextureBlendMode(maskTex, maskMode) != 0)) {
        Log::warning(std::string("masks clip to their rectangle on this device: ") + SDL_GetError());
        deviceCoverageFailed_ = true;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (maskTex) SDL_SetTextureBlendMode(maskTex, SDL_BLENDMODE_BLEND);
        return false;
    }
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_SetRenderTarget(renderer_, scratch_.get());
    setClip(&area);
    SDL_BlendMode frameMode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(frame, &frameMode);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame, &r, &r);
    SDL_SetTextureBlendMode(frame, frameMode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawTriangles(cmd, src, stats);
    // Alpha only: 0 (or 1 when inverted) over the area, then the coverage's.
    SDL_SetRenderDrawBlendMode(renderer_, replaceAlpha);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, cov.inverted ? 255 : 0);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_SetRenderDrawBlendMode(renderer_, maskMode);  // a coverage without a texture draws with it
    coverageVertices_.assign(cov.vertices.begin(), cov.vertices.end());
    for (Vertex& v : coverageVertices_) v.color = {255, 255, 255, 255};
    if (maskTex) setMod(*mask.entry, {255, 255, 255, 255});
    const Vertex* v = coverageVertices_.data();
    SDL_RenderGeometryRaw(renderer_, maskTex, &v->pos.x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->color),
                          sizeof(Vertex), &v->uv.x, sizeof(Vertex), static_cast<int>(coverageVertices_.size()),
                          cov.indices.empty() ? nullptr : cov.indices.data(), static_cast<int>(cov.indices.size()),
                          cov.indices.empty() ? 0 : static_cast<int>(sizeof(int)));
    if (maskTex) SDL_SetTextureBlendMode(maskTex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, frame);
    setClip(&area);
    SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, scratch_.get(), &r, &r);
    setClip(nullptr);
    return true;
}

void SdlCanvas::drawClipped(const ScreenCommand& cmd, Source& src, BackendStats& stats, int width, int height) {
    if (!cmd.clip && !cmd.exclude) {
        drawTriangles(cmd, src, stats);
        return;
    }
    PixelRect parts[4];
    const int n = clipParts(cmd, width, height, parts);
    for (int i = 0; i < n; ++i) {
        setClip(&parts[i]);
        drawTriangles(cmd, src, stats);
    }
    setClip(nullptr);
}

void SdlCanvas::draw(const ScreenCommand& cmd, BackendStats& stats, int width, int height) {
    const int tris = triangleCount(cmd);
    if (tris == 0) return;
    Source src = sourceFor(cmd.texture);
    ++stats.commands;
    stats.triangles += tris;
    if (!cmd.coverage) {
        drawClipped(cmd, src, stats, width, height);
        return;
    }

    const PixelRect screen{0, 0, width, height};
    PixelRect area = cmd.clip ? intersect(*cmd.clip, screen) : screen;
    if (cmd.coverage->inverted && cmd.exclude) {
        // Outside the mask's rect nothing covers it: drawn as usual.
        ScreenCommand outside = cmd;
        outside.coverage = nullptr;
        drawClipped(outside, src, stats, width, height);
        area = intersect(area, *cmd.exclude);
    }
    // Only the pixels the run may touch.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = 0; k < 3 * tris; ++k) {
        const Vec2 p = cmd.vertices[static_cast<std::size_t>(vertexAt(cmd, k))].pos;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Clamped to just round the screen before they become ints; NaN lands on the screen's edge.
    auto onScreen = [](float v, int size) { return static_cast<int>(std::fmax(std::fmin(v, size + 2.0f), -2.0f)); };
    const int bx = onScreen(std::floor(x0), width) - 1, by = onScreen(std::floor(y0), height) - 1;
    area = intersect(area, {bx, by, onScreen(std::ceil(x1), width) + 1 - bx, onScreen(std::ceil(y1), height) + 1 - by});
    if (!area.empty()) drawCovered(cmd, src, stats, area);
}

}  // namespace engine
