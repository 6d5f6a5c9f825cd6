/*
 * Rasterises glyphs on demand and packs them as white, alpha-only pictures into square pages.
 * GlyphAtlas::font() rounds the size and finds or makes an AtlasFont; its glyph() looks up a code
 * point and, on the first request, rasterise() draws it, trims it to its ink and calls back into
 * pack() for a place on a page. Glyphs are handed out by reference and kept by pointer in the
 * lookup tables, so stored glyphs must stay at their addresses as more are added. Nothing is
 * evicted here: pages and sizes only accumulate.
 */
#include "engine/text/glyph_atlas.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Marks an empty cache entry. Stored kerning is clamped to -127..127, so -128 cannot be a real
// value.
constexpr std::int8_t kKernUnknown = INT8_MIN;
constexpr std::uint32_t kEmptyWhite = 0x00FFFFFFu;  // white, so filtering fades to white, not black

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The pitch counts bytes, so the row is found through a char pointer. The surface must be locked
// and ARGB8888, where alpha is the top byte.
std::uint32_t alphaAt(const SDL_Surface& s, int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s.pixels) + y * s.pitch);
    return row[x] >> 24;
}

// Locks a surface for pixel access when SDL requires it.
class SurfaceLock {
public:
    // A surface that needs no lock counts as locked, so callers test only ok().
    explicit SurfaceLock(SDL_Surface& s) : s_(s) { ok_ = !SDL_MUSTLOCK(&s_) || SDL_LockSurface(&s_) == 0; }
    ~SurfaceLock() {
        if (ok_ && SDL_MUSTLOCK(&s_)) SDL_UnlockSurface(&s_);
    }
    // A copy would unlock the same surface twice.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    bool ok() const { return ok_; }

private:
    SDL_Surface& s_;
    bool ok_;
};

// A hollow box for fonts whose own missing glyph has no outline.
SurfacePtr makeBox(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return s;
    SurfaceLock lock(*s);
    if (!lock.ok()) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Only the one-pixel border is opaque; a 3 by 3 box keeps one clear pixel in its
            // middle.
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            row[x] = edge ? 0xFFFFFFFFu : kEmptyWhite;
        }
    }
    return s;
}

}  // namespace

void AtlasPage::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

// On failure the page exists without a surface; pack() tests surface() before it uses a page.
AtlasPage::AtlasPage(int size) : size_(size) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        Log::error(std::string("Text: cannot create a glyph atlas page: ") + SDL_GetError());
        return;
    }
    SDL_FillRect(surface_.get(), nullptr, kEmptyWhite);
}

AtlasFont::AtlasFont(Pass, GlyphAtlas& atlas, TTF_Font* font, FontFace face, int pixelSize)
    : atlas_(atlas), font_(font), face_(face), pixelSize_(pixelSize) {
    ascent_ = TTF_FontAscent(font);
    // SDL_ttf gives the descent as a negative number below the baseline; it is kept positive here,
    // so -5 becomes 5.
    descent_ = -TTF_FontDescent(font);
    lineSkip_ = TTF_FontLineSkip(font);
    hasKerning_ = TTF_GetFontKerning(font) != 0;
    // The table has one entry per ordered pair, and is allocated only when kerning is on.
    if (hasKerning_) kernCache_.assign(kKernDirect * kKernDirect, kKernUnknown);
}

// Low code points use an array, the others a map. Both store pointers, and several missing code
// points may share one Glyph.
const Glyph& AtlasFont::glyph(char32_t cp) {
    if (cp < kDirect) {
        const Glyph*& slot = direct_[cp];
        if (!slot) slot = &rasterise(cp);
        return *slot;
    }
    const auto it = others_.find(cp);
    if (it != others_.end()) return *it->second;
    const Glyph& g = rasterise(cp);
    others_.emplace(cp, &g);
    return g;
}

int AtlasFont::kerning(char32_t left, char32_t right) {
    if (!hasKerning_) return 0;
    if (left < kKernDirect && right < kKernDirect) {
        // The row is the left character and the column the right, because kerning depends on
        // order: "AV" is entry 65 * kKernDirect + 86.
        std::int8_t& cached = kernCache_[left * kKernDirect + right];
        if (cached == kKernUnknown)
            cached = static_cast<std::int8_t>(std::clamp(TTF_GetFontKerningSizeGlyphs32(font_, left, right), -127, 127));
        return cached;
    }
    // Pairs outside the table are asked from SDL_ttf each time and are not clamped.
    return TTF_GetFontKerningSizeGlyphs32(font_, left, right);
}

const Glyph& AtlasFont::rasterise(char32_t cp) {
    const bool provided = TTF_GlyphIsProvided32(font_, cp) != 0;
    if (!provided && missing_) return *missing_;  // one box serves every missing code point

    Glyph g;
    g.missing = !provided;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // If the metrics fail, the advance keeps its default and the bounds stay 0, which puts the pen
    // at column 0 below.
    if (TTF_GlyphMetrics32(font_, cp, &minX, &maxX, &minY, &maxY, &advance) == 0) g.advance = static_cast<float>(advance);

    SurfacePtr bitmap(TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255}));
    // These start values make the first inked pixel set all four bounds. inkX1 still at -1
    // afterwards means no ink, as for a space, which then gets an advance but no picture.
    int inkX0 = INT_MAX, inkY0 = INT_MAX, inkX1 = -1, inkY1 = -1;
    if (bitmap && bitmap->format->format == SDL_PIXELFORMAT_ARGB8888) {
        SurfaceLock lock(*bitmap);
        if (lock.ok()) {
            for (int y = 0; y < bitmap->h; ++y) {
                for (int x = 0; x < bitmap->w; ++x) {
                    if (alphaAt(*bitmap, x, y) == 0) continue;
                    inkX0 = std::min(inkX0, x), inkX1 = std::max(inkX1, x);
                    inkY0 = std::min(inkY0, y), inkY1 = std::max(inkY1, y);
                }
            }
        }
    }
    const int pad = GlyphAtlas::kPadding;
    if (inkX1 >= 0) {
        // SDL_ttf draws the pen at x = max(0, -minX) and the baseline at ascent, lowered when
        // the glyph rises above the ascent.
        const int penX = std::max(0, -minX);
        // With ascent 15 and maxY 12 the baseline is row 15, so ink starting at row 3 gives top =
        // 12 + pad. With maxY 18 the baseline drops to row 18, and ink from row 0 gives 18 + pad.
        const int baselineRow = ascent_ + std::max(0, maxY - ascent_);
        const int w = inkX1 - inkX0 + 1, h = inkY1 - inkY0 + 1;
        g.left = inkX0 - penX - pad;
        g.top = baselineRow - inkY0 + pad;
        g.width = w + 2 * pad;
        g.height = h + 2 * pad;
        SurfaceLock lock(*bitmap);
        // pack() sets the page and texture coordinates only on success; otherwise the glyph keeps
        // its size and advance without a picture.
        if (lock.ok()) atlas_.pack(*bitmap, inkX0, inkY0, w, h, g);
    } else if (g.missing) {
        // Size 20 with ascent 18 gives a box of 10 by 12. The minimum of 3 keeps the middle
        // hollow.
        const int w = std::max(3, pixelSize_ / 2), h = std::max(3, ascent_ * 7 / 10);
        if (SurfacePtr box = makeBox(w, h)) {
            // The box starts one pixel right of the pen, so w + 2 leaves one free pixel on each
            // side.
            g.advance = std::max(g.advance, static_cast<float>(w + 2));
            g.left = 1 - pad;
            g.top = h + pad;
            g.width = w + 2 * pad;
            g.height = h + 2 * pad;
            SurfaceLock lock(*box);
            if (lock.ok()) atlas_.pack(*box, 0, 0, w, h, g);
        }
    }
    glyphs_.push_back(g);
    // The pointer must be to the stored copy, not to the local `g`; later missing code points
    // return it at once.
    if (g.missing) missing_ = &glyphs_.back();
    return glyphs_.back();
}

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int pageSize) : fonts_(fonts), pageSize_(std::max(64, pageSize)) {}

GlyphAtlas::~GlyphAtlas() = default;

int GlyphAtlas::pixelSizeFor(int pixelSize) const {
    // The final min is needed as well as this clamp, since rounding can go up past the maximum.
    // Examples: 45 has step 2 and becomes 46; 130 has step 8 and becomes 128.
    pixelSize = std::clamp(pixelSize, 1, maxPixelSize());
    // Coarser steps for big text bound the number of sizes an animated label can create,
    // at most a 3 % scale on the bitmap.
    const int step = pixelSize <= 32 ? 1 : pixelSize <= 64 ? 2 : pixelSize <= 128 ? 4 : 8;
    return std::min(maxPixelSize(), (pixelSize + step / 2) / step * step);
}

AtlasFont* GlyphAtlas::font(FontFace face, int pixelSize) {
    pixelSize = pixelSizeFor(pixelSize);
    const auto resolved = fonts_.resolve(face);
    if (!resolved) return nullptr;
    const std::uint32_t key = (static_cast<std::uint32_t>(*resolved) << 24) | static_cast<std::uint32_t>(pixelSize);
    auto it = fontsBySize_.find(key);
    if (it == fontsBySize_.end()) {
        std::unique_ptr<AtlasFont> entry;
        if (TTF_Font* ttf = fonts_.font(*resolved, pixelSize)) entry = std::make_unique<AtlasFont>(AtlasFont::Pass{}, *this, ttf, *resolved, pixelSize);
        // A null entry is kept when the font cannot be opened, so later calls return null without
        // trying again.
        it = fontsBySize_.emplace(key, std::move(entry)).first;
    }
    return it->second.get();
}

// Copies the w by h ink at (x, y) of `bitmap` into a free place with kPadding clear pixels around
// it, then fills in the glyph's page and coordinates. The caller must hold the lock on `bitmap`.
void GlyphAtlas::pack(const SDL_Surface& bitmap, int x, int y, int w, int h, Glyph& glyph) {
    const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
    if (pw > pageSize_ || ph > pageSize_) return;  // cannot happen below maxPixelSize()

    // Shelf packing: the shelf closest in height, or a new shelf, or a new page.
    const auto place = [&](AtlasPage& page, int& outX, int& outY) {
        AtlasPage::Shelf* best = nullptr;
        for (AtlasPage::Shelf& shelf : page.shelves_) {
            if (shelf.height >= ph && shelf.x + pw <= page.size_ && (!best || shelf.height < best->height)) best = &shelf;
        }
        const bool roomBelow = page.nextShelfY_ + ph <= page.size_;
        // Too tall a shelf wastes space, so it is used only when no new one fits. For ph = 20 the
        // limit is 20 + 10 + 2 = 32: a shelf of 30 is taken, one of 33 only if there is no room
        // below.
        if (best && (best->height <= ph + ph / 2 + 2 || !roomBelow)) {
            outX = best->x, outY = best->y;
            best->x += pw;
            return true;
        }
        if (!roomBelow) return false;
        // The new shelf's x starts at pw because this bitmap takes its first place.
        page.shelves_.push_back({page.nextShelfY_, ph, pw});
        outX = 0, outY = page.nextShelfY_;
        page.nextShelfY_ += ph;
        return true;
    };

    int px = 0, py = 0, index = -1;
    for (int i = 0; i < pageCount() && index < 0; ++i)
        if (pages_[i]->surface() && place(*pages_[i], px, py)) index = i;
    if (index < 0) {
        auto page = std::make_shared<AtlasPage>(pageSize_);
        // The page joins the list only once the bitmap has a place on it, so a failed page is
        // dropped.
        if (!page->surface() || !place(*page, px, py)) return;
        pages_.push_back(std::move(page));
        index = pageCount() - 1;
    }

    AtlasPage& page = *pages_[index];
    SDL_Surface& dst = *page.surface_;
    SurfaceLock lock(dst);
    if (!lock.ok()) return;
    for (int row = 0; row < h; ++row) {
        // Skips the padding on the top and left; those pixels stay the transparent white of the
        // page fill.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(dst.pixels) + (py + kPadding + row) * dst.pitch) + px + kPadding;
        for (int col = 0; col < w; ++col) out[col] = (alphaAt(bitmap, x + col, y + row) << 24) | kEmptyWhite;
    }
    // Any other code that writes to the page's pixels must raise this count too.
    ++page.version_;
    const float size = static_cast<float>(pageSize_);
    glyph.page = index;
    // The coordinates take in the padding, matching the glyph's padded width and height. On a 512
    // page, px = 128 and pw = 32 give u from 0.25 to 0.3125.
    glyph.u0 = px / size;
    glyph.v0 = py / size;
    glyph.u1 = (px + pw) / size;
    glyph.v1 = (py + ph) / size;
}

}  // namespace engine
