#pragma once
// Places rich text in a box as one textured quad per visible glyph; what a text renderer draws.
//
// Coordinates: the local space of `TextLayoutSettings::box` (y up, as engine::Rect). Quads,
// lines and bounds are in that space; the renderer only maps local to world and picks the
// atlas page texture of each quad. Each quad has four vertices in the order top-left,
// top-right, bottom-right, bottom-left; draw it as triangles kGlyphQuadIndices.
//
// Layout is a pure function of its inputs (text, settings) for a given font set: the atlas
// only grows, so a cached TextLayout stays valid while its atlas lives. Callers recompute it
// when text or settings change.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/text/glyph_atlas.hpp"
#include "engine/text/rich_text_parser.hpp"

namespace engine {

enum class TextAlignment : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextLayoutSettings {
    Rect box{0, 0, 100, 100};      // local units; text may spill outside it (overflow)
    float fontSize = 36;           // local units; <size=N> tags use the same units
    float pixelScale = 1;          // screen pixels per local unit; glyphs rasterise at size * scale
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wordWrap = true;          // break at spaces to stay within box.width; long words by character
    float lineSpacing = 1;         // multiplies the font's baseline-to-baseline distance
    float lineSpacingExtra = 0;    // local units added between lines
    Color32 color{};               // text outside <color> tags
};

// Triangles of a quad over its four corners.
inline constexpr std::array<int, 6> kGlyphQuadIndices{0, 1, 2, 0, 2, 3};

struct GlyphQuad {
    std::array<Vertex, 4> corners;  // top-left, top-right, bottom-right, bottom-left; pos is local
    int page = 0;                   // GlyphAtlas::page(page) holds the bitmap
    char32_t codePoint = 0;
    int line = 0;
};

struct TextLine {
    float left = 0;       // pen start, after alignment
    float width = 0;      // advance of the line, trailing spaces left out
    float advance = 0;    // advance of the line with its trailing spaces: where a caret after it goes
    float baseline = 0;
    float ascent = 0;     // tallest font on the line, above the baseline
    float descent = 0;    // deepest font on the line, below the baseline (positive)
    int firstQuad = 0;
    int quadCount = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    // Natural size: width of the widest line if nothing wrapped, height of the lines as laid out.
    Vec2 preferredSize;
    // Where the lines sit: from the leftmost line start to the furthest line end, from the last
    // line's descent to the first line's ascent. May reach beyond the box.
    Rect bounds;

    int lineCount() const { return static_cast<int>(lines.size()); }
};

TextLayout layoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, GlyphAtlas& atlas);

// Parses markup, then lays it out.
TextLayout layoutRichText(std::string_view richText, const TextLayoutSettings& settings, GlyphAtlas& atlas);

}  // namespace engine
