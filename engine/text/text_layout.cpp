#include "engine/text/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.hpp"

namespace engine {
namespace {

constexpr float kFitSlack = 1e-3f;  // keeps a line that fits exactly from wrapping on rounding
constexpr int kTabSpaces = 4;

// One code point ready to place; sizes in local units.
struct Item {
    char32_t cp = 0;
    const Glyph* glyph = nullptr;  // null: nothing to draw
    float unit = 1;                // local units per pixel of the glyph's font
    float advance = 0;
    float kern = 0;                // pen adjustment before this item when it follows another on its line
    float ascent = 0, descent = 0, gap = 0;
    Color32 color{};
    bool space = false;            // a break opportunity; hangs at the end of a wrapped line
    bool lineBreak = false;
};

struct Range {
    int begin, end;  // items [begin, end); a line break item ends its line
};

bool isLineBreak(char32_t cp) { return cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029; }

// Controls and invisible format characters take no room.
bool isSkipped(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0xAD || (cp >= 0x200C && cp <= 0x200F) ||
           cp == 0xFEFF;
}

std::vector<Item> buildItems(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, float scale,
                             GlyphAtlas& atlas) {
    std::size_t bytes = 0;
    for (const TextRun& run : runs) bytes += run.text.size();
    std::vector<Item> items;
    items.reserve(bytes);

    const AtlasFont* prevFont = nullptr;
    char32_t prevCp = 0;
    for (const TextRun& run : runs) {
        const float size = run.style.size.value_or(settings.fontSize);
        if (!(size > 0) || !std::isfinite(size)) continue;
        const float pixels = std::min(size * scale, 1e6f);  // atlas caps it anyway; keeps lround in range
        AtlasFont* font = atlas.font(fontFaceFor(run.style.bold, run.style.italic), static_cast<int>(std::lround(pixels)));
        if (!font) continue;  // no face opens: nothing to draw
        Item base;
        base.unit = size / static_cast<float>(font->pixelSize());
        base.ascent = font->ascent() * base.unit;
        base.descent = font->descent() * base.unit;
        base.gap = std::max(0, font->lineSkip() - font->ascent() - font->descent()) * base.unit;
        base.color = run.style.color.value_or(settings.color);

        for (std::size_t pos = 0; pos < run.text.size();) {
            const char32_t cp = utf8::decode(run.text, pos);
            Item item = base;
            item.cp = cp;
            if (isLineBreak(cp)) {
                item.lineBreak = true;
                items.push_back(item);
                prevFont = nullptr;
                continue;
            }
            if (cp == '\t') {
                item.space = true;
                item.advance = kTabSpaces * font->glyph(' ').advance * item.unit;
            } else if (cp == 0x200B) {
                item.space = true;  // zero-width space: a break opportunity only
            } else if (isSkipped(cp)) {
                continue;
            } else {
                item.glyph = &font->glyph(cp);
                item.space = cp == ' ';
                item.advance = item.glyph->advance * item.unit;
                if (prevFont == font) item.kern = static_cast<float>(font->kerning(prevCp, cp)) * item.unit;
            }
            items.push_back(item);
            prevFont = font;
            prevCp = cp;
        }
    }
    return items;
}

// Greedy breaking: at hard breaks, and when wrapping, after the last space that keeps the line
// within the width, or before the first character that leaves it when a word has no space.
std::vector<Range> breakLines(const std::vector<Item>& items, bool wrap, float width) {
    std::vector<Range> ranges;
    const int n = static_cast<int>(items.size());
    const float limit = width + kFitSlack;
    int start = 0;
    int lastSpace = -1;
    float pen = 0;
    for (int i = 0; i < n; ++i) {
        const Item& item = items[i];
        if (item.lineBreak) {
            ranges.push_back({start, i + 1});
            start = i + 1, lastSpace = -1, pen = 0;
            continue;
        }
        float x = pen + (i > start ? item.kern : 0);
        while (wrap && !item.space && i > start && x + item.advance > limit) {
            const int next = lastSpace >= start ? lastSpace + 1 : i;
            ranges.push_back({start, next});
            start = next, lastSpace = -1, pen = 0;
            for (int j = start; j < i; ++j) pen += (j > start ? items[j].kern : 0) + items[j].advance;
            x = pen + (i > start ? item.kern : 0);
        }
        pen = x + item.advance;
        if (item.space) lastSpace = i;
    }
    // A final break opens an empty last line.
    if (start < n || (n > 0 && items[n - 1].lineBreak)) ranges.push_back({start, n});
    return ranges;
}

// Advance of items [begin, end), leaving out trailing spaces and the break.
float visibleWidth(const std::vector<Item>& items, int begin, int end) {
    float pen = 0, visible = 0;
    for (int j = begin; j < end; ++j) {
        const Item& item = items[j];
        if (item.lineBreak) break;
        pen += (j > begin ? item.kern : 0) + item.advance;
        if (!item.space) visible = pen;
    }
    return visible;
}

float unwrappedWidth(const std::vector<Item>& items) {
    float widest = 0;
    int begin = 0;
    const int n = static_cast<int>(items.size());
    for (int i = 0; i <= n; ++i) {
        if (i == n || items[i].lineBreak) {
            widest = std::max(widest, visibleWidth(items, begin, i));
            begin = i + 1;
        }
    }
    return widest;
}

}  // namespace

TextLayout layoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, GlyphAtlas& atlas) {
    TextLayout out;
    const Rect& box = settings.box;
    out.bounds = {box.x, box.y, 0, 0};
    if (!(settings.fontSize > 0) || !std::isfinite(settings.fontSize)) return out;
    const float scale = settings.pixelScale > 0 && std::isfinite(settings.pixelScale) ? settings.pixelScale : 1.0f;
    const auto snap = [scale](float v) { return std::round(v * scale) / scale; };

    const std::vector<Item> items = buildItems(runs, settings, scale, atlas);
    const std::vector<Range> ranges = breakLines(items, settings.wordWrap, box.width);
    if (ranges.empty()) return out;

    // Line metrics and baselines, measured down from the text's top at 0.
    out.lines.resize(ranges.size());
    float baseline = 0;
    float gapAbove = 0;  // the font's extra leading below the previous line
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        const Range r = ranges[k];
        TextLine& line = out.lines[k];
        float gap = 0;
        if (r.begin == r.end) {
            const Item& brk = items[r.begin - 1];  // empty last line: sized like the break before it
            line.ascent = brk.ascent, line.descent = brk.descent, gap = brk.gap;
        }
        for (int j = r.begin; j < r.end; ++j) {
            line.ascent = std::max(line.ascent, items[j].ascent);
            line.descent = std::max(line.descent, items[j].descent);
            gap = std::max(gap, items[j].gap);
        }
        line.width = visibleWidth(items, r.begin, r.end);
        if (k == 0) {
            baseline = -line.ascent;
        } else {
            const float natural = out.lines[k - 1].descent + gapAbove + line.ascent;
            baseline -= natural * settings.lineSpacing + settings.lineSpacingExtra;
        }
        line.baseline = baseline;
        gapAbove = gap;
    }
    const float height = -out.lines.back().baseline + out.lines.back().descent;

    const int alignment = static_cast<int>(settings.alignment);
    const int column = alignment % 3, row = alignment / 3;
    float top = box.yMax();
    if (row == 1) top = box.y + (box.height + height) / 2;
    if (row == 2) top = box.y + height;

    out.quads.reserve(items.size());
    float minLeft = 0, maxRight = 0;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        TextLine& line = out.lines[k];
        float left = box.x;
        if (column == 1) left += (box.width - line.width) / 2;
        if (column == 2) left += box.width - line.width;
        line.left = snap(left);
        line.baseline = snap(top + line.baseline);
        line.firstQuad = static_cast<int>(out.quads.size());
        minLeft = k == 0 ? line.left : std::min(minLeft, line.left);
        maxRight = k == 0 ? line.left + line.width : std::max(maxRight, line.left + line.width);

        float pen = line.left;
        for (int j = ranges[k].begin; j < ranges[k].end; ++j) {
            const Item& item = items[j];
            if (item.lineBreak) break;
            if (j > ranges[k].begin) pen += item.kern;
            const Glyph* g = item.glyph;
            if (g && g->page >= 0 && !item.space) {
                const float x0 = pen + g->left * item.unit, x1 = x0 + g->width * item.unit;
                const float y0 = line.baseline + g->top * item.unit, y1 = y0 - g->height * item.unit;
                GlyphQuad quad;
                quad.corners = {Vertex{{x0, y0}, item.color, {g->u0, g->v0}}, Vertex{{x1, y0}, item.color, {g->u1, g->v0}},
                                Vertex{{x1, y1}, item.color, {g->u1, g->v1}}, Vertex{{x0, y1}, item.color, {g->u0, g->v1}}};
                quad.page = g->page;
                quad.codePoint = item.cp;
                quad.line = static_cast<int>(k);
                out.quads.push_back(quad);
            }
            pen += item.advance;
        }
        line.advance = pen - line.left;
        line.quadCount = static_cast<int>(out.quads.size()) - line.firstQuad;
    }
    out.preferredSize = {unwrappedWidth(items), height};
    out.bounds = {minLeft, top - height, maxRight - minLeft, height};
    return out;
}

TextLayout layoutRichText(std::string_view richText, const TextLayoutSettings& settings, GlyphAtlas& atlas) {
    return layoutText(parseRichText(richText), settings, atlas);
}

}  // namespace engine
