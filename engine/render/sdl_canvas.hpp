#pragma once
// SdlCanvas: draws runs (ScreenCommands) through an SDL_Renderer, for the window and offscreen
// backends. Keeps one device texture per Texture, re-uploaded when its version changes.
// A device renderer gets each run (each clip part) as one geometry call, its whole-texel
// rectangles placed on whole pixels as the copies below are. Given the surface a
// software renderer draws on, axis-aligned, unflipped, single-colour quads of whole texels are
// copied straight into it (soft_blit.hpp, no device texture needed) and the rest goes through
// SDL's geometry, in order; the run still counts as one call, its copies as quadCopies.
// A run with a mask's coverage is drawn aside and mixed back by the coverage: on the surface, by
// keeping its pixels before and mixing them in (soft_blit.hpp); on a device, through a scratch
// target whose alpha the coverage replaces, blended back over the frame.
// Owned by a backend after its renderer, so the textures go before the renderer does.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/soft_blit.hpp"

namespace engine {

class SdlCanvas {
public:
    // `direct`: the surface `renderer` draws on, when it is a software renderer's.
    explicit SdlCanvas(SDL_Renderer* renderer, SDL_Surface* direct = nullptr);
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void beginFrame(BackendStats& stats);
    void draw(const ScreenCommand& cmd, BackendStats& stats, int width, int height);
    void dropTextures() { cache_.clear(); }
    std::size_t cachedTextures() const { return cache_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        SdlTexturePtr texture;          // device copy, made when geometry needs it
        std::uint64_t version = 0;
        int width = 0, height = 0;
        Color32 mod{255, 255, 255, 255};
        SurfacePtr argb;                // CPU copy for direct drawing of other pixel formats
        std::uint64_t argbVersion = 0;
        // How the texels of each source rectangle copied straight vary, for this version.
        std::unordered_map<std::uint64_t, TexelSpread> spreads;
        // Small scaled copies (9-slice corners, scaled glyphs), filtered once per size.
        std::unordered_map<std::uint64_t, SurfacePtr> resampled;
        std::size_t resampledBytes = 0;
        std::uint64_t spreadVersion = 0;
    };
    // The texture of the command being drawn.
    struct Source {
        const Texture* texture = nullptr;
        Entry* entry = nullptr;
        int width = 0, height = 0;
    };

    Source sourceFor(const TextureRef* texture);
    // Device texture, uploaded when new or changed; null on failure.
    SDL_Texture* device(Source& src, BackendStats& stats);
    // ARGB8888 pixels for direct drawing.
    const SDL_Surface* pixels(Source& src);
    void setMod(Entry& e, Color32 c);
    TexelSpread spreadOf(Source& src, const SDL_Surface& pixels, const PixelRect& rect);
    // The texels of rect filtered to w x h, kept; null when too large or too many.
    const SDL_Surface* resampledOf(Source& src, const SDL_Surface& pixels, const PixelRect& rect, int w, int h);
    // Draws the command's triangles, quads as rectangle copies, in order.
    void drawTriangles(const ScreenCommand& cmd, Source& src, BackendStats& stats);
    void drawGeometry(const ScreenCommand& cmd, Source& src, BackendStats& stats, int firstTriangle, int count);
    // A device's run: one geometry call, whole-texel rectangles on whole pixels.
    void drawSnapped(const ScreenCommand& cmd, Source& src, BackendStats& stats);
    void setClip(const PixelRect* r);
    // The run once in each part of its clip less its exclusion.
    void drawClipped(const ScreenCommand& cmd, Source& src, BackendStats& stats, int width, int height);
    // A run with a coverage; `area` is where the coverage applies, not empty.
    void drawCovered(const ScreenCommand& cmd, Source& src, BackendStats& stats, const PixelRect& area);
    bool drawCoveredOnDevice(const ScreenCommand& cmd, Source& src, BackendStats& stats, const PixelRect& area);

    SDL_Renderer* renderer_;
    SDL_Surface* direct_;
    std::unordered_map<std::uint64_t, Entry> cache_;
    std::vector<Vertex> snapped_;  // drawSnapped's vertices, reused
    std::vector<Vertex> shifted_;  // drawGeometry's, half a pixel on, for a software renderer
    bool truncates_ = false;       // SDL's software renderer: positions are cut to whole pixels
    PixelRect clip_{0, 0, 1 << 30, 1 << 30};
    std::vector<std::uint32_t> before_;   // drawCovered's pixels as they were, reused
    std::vector<std::uint8_t> coverage_;  // and its coverage
    std::vector<Vertex> coverageVertices_;
    SdlTexturePtr scratch_;               // a device's target for covered runs
    int scratchW_ = 0, scratchH_ = 0;
    bool deviceCoverageFailed_ = false;
    bool sdlPending_ = false;  // SDL has queued drawing that direct copies must wait for
    long frame_ = 0;
};

}  // namespace engine
