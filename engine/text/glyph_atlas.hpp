#pragma once
// Rasterised glyphs of the label fonts, packed into CPU-side atlas pages that renderers upload
// as textures. Glyphs are white with coverage in alpha, so vertex colours tint them. Glyphs are
// never evicted: page indices and UVs handed out stay valid for the atlas's lifetime, which is
// what lets callers cache layouts.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/text/font_library.hpp"

struct SDL_Surface;

namespace engine {

// One glyph at one pixel size, in pixels, y up from the baseline. The bitmap rectangle includes
// a transparent border of GlyphAtlas::kPadding so that filtering never cuts an edge.
struct Glyph {
    float advance = 0;       // pen move after this glyph
    int left = 0, top = 0;   // bitmap's top-left corner relative to the pen on the baseline
    int width = 0, height = 0;
    int page = -1;           // -1: nothing to draw (spaces)
    // Texture coordinates of the bitmap, 0..1 over the page, v growing downwards.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool missing = false;    // the font's missing-glyph box stands in for the code point
};

// A page of the atlas: ARGB8888, white, transparent where empty. version() bumps with each
// glyph added, so a backend knows to upload again.
class AtlasPage final : public Texture {
public:
    explicit AtlasPage(int size);
    SDL_Surface* surface() const override { return surface_.get(); }
    std::uint64_t version() const override { return version_; }
    int width() const override { return size_; }
    int height() const override { return size_; }

private:
    friend class GlyphAtlas;
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const;
    };
    struct Shelf {
        int y, height, x;
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    int size_;
    std::uint64_t version_ = 0;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
};

class GlyphAtlas;

// One face at one pixel size, as the atlas serves it. Owned by the atlas.
class AtlasFont {
    class Pass {  // only the atlas makes fonts
        friend class GlyphAtlas;
        Pass() = default;
    };

public:
    AtlasFont(Pass, GlyphAtlas& atlas, TTF_Font* font, FontFace face, int pixelSize);
    AtlasFont(const AtlasFont&) = delete;
    AtlasFont& operator=(const AtlasFont&) = delete;

    FontFace face() const { return face_; }  // after fallback
    int pixelSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }    // pixels above the baseline
    int descent() const { return descent_; }  // pixels below the baseline, positive
    int lineSkip() const { return lineSkip_; }

    // Rasterises on first use. A code point the font lacks gets its missing-glyph box.
    const Glyph& glyph(char32_t cp);
    // Pen adjustment in pixels between two neighbours (usually 0 or negative).
    int kerning(char32_t left, char32_t right);

private:
    friend class GlyphAtlas;
    const Glyph& rasterise(char32_t cp);

    static constexpr char32_t kDirect = 256;  // code points below this skip the hash map
    static constexpr int kKernDirect = 128;

    GlyphAtlas& atlas_;
    TTF_Font* font_;
    FontFace face_;
    int pixelSize_;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    bool hasKerning_ = false;
    std::deque<Glyph> glyphs_;  // stable addresses
    std::array<const Glyph*, kDirect> direct_{};
    std::unordered_map<char32_t, const Glyph*> others_;
    const Glyph* missing_ = nullptr;
    std::vector<std::int8_t> kernCache_;  // ASCII pairs; kKernUnknown until asked
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kPadding = 1;

    explicit GlyphAtlas(FontLibrary& fonts, int pageSize = kDefaultPageSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Largest pixel size rasterised; bigger text scales these glyphs up.
    int maxPixelSize() const { return pageSize_ / 4; }

    // The pixel size actually rasterised for a request: clamped to 1..maxPixelSize(), exact up
    // to 32 and in steps of 2, 4 and 8 above; callers scale by requested / actual.
    int pixelSizeFor(int pixelSize) const;

    // A face at pixelSizeFor(pixelSize); null when no font opens.
    AtlasFont* font(FontFace face, int pixelSize);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<AtlasPage>& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    TextureRef pageTexture(int index) const { return page(index); }

private:
    friend class AtlasFont;
    // Copies an ARGB8888 coverage image into a page and fills the glyph's page and UVs.
    void pack(const SDL_Surface& bitmap, int x, int y, int w, int h, Glyph& glyph);

    FontLibrary& fonts_;
    int pageSize_;
    std::vector<std::shared_ptr<AtlasPage>> pages_;
    std::unordered_map<std::uint32_t, std::unique_ptr<AtlasFont>> fontsBySize_;
};

}  // namespace engine
