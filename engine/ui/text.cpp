#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_font_atlas.hpp"

namespace engine {
namespace {
constexpr float kUnbounded = 1e6f;
constexpr float kFitSlack = 1e-3f;
constexpr float kCaretWidth = 0.07f;  // of the font size
}  // namespace

// Both marks are needed: the glyphs must be rebuilt, and the preferred size that enclosing layouts
// read may have changed too.
void Text::changed() {
    layoutValid_ = false;
    setVerticesDirty();
    setLayoutDirty();
}

// Setting an equal value returns early, here and in the setters below, so repeating it costs no
// new layout.
void Text::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}

void Text::setFontSize(float s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    changed();
}

void Text::setFontStyle(FontStyle s) {
    if (s == style_) return;
    style_ = s;
    changed();
}

void Text::setAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    changed();
}

void Text::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    changed();
}

void Text::setLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    changed();
}

void Text::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    changed();
}

void Text::setAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    changed();
}

// The minimum is at least 1 and the maximum never falls below it. A reversed pair collapses to its
// smaller value: (40, 10) gives 10 to 10.
void Text::setAutoSizeRange(float min, float max) {
    autoMin_ = std::max(1.0f, std::min(min, max));
    autoMax_ = std::max(autoMin_, max);
    changed();
}

float Text::pixelScale() const {
    if (float known = canvasPixelScale(); known > 0) return known;  // the drawing canvas worked it out
    if (!hasOwner()) return 1;
    auto c = canvas();
    return c ? std::max(0.01f, c->scaleFactor()) : 1.0f;
}

TextLayoutSettings Text::settings(float size, Rect box) const {
    TextLayoutSettings s;
    s.box = box;
    s.fontSize = size;
    s.pixelScale = pixelScale();
    // The cast goes by position, so TextAlignment and TextAnchor must list their values in the
    // same order.
    s.alignment = static_cast<TextAlignment>(static_cast<int>(alignment_));
    s.wordWrap = wordWrap_;
    s.lineSpacing = lineSpacing_;
    s.color = toColor32(color());
    return s;
}

TextLayout Text::run(const std::string& text, float size, Rect box) const {
    std::vector<TextRun> runs = parseRichText(richText_ ? text : escapeRichText(text));
    const bool bold = style_ == FontStyle::Bold || style_ == FontStyle::BoldItalic;
    const bool italic = style_ == FontStyle::Italic || style_ == FontStyle::BoldItalic;
    // Auto-size shrinks the whole text, sized spans included, so they keep their proportions.
    const float tagScale = autoSize_ && fontSize_ > 0 ? size / fontSize_ : 1.0f;
    for (auto& r : runs) {
        r.style.bold = r.style.bold || bold;
        r.style.italic = r.style.italic || italic;
        if (r.style.size) *r.style.size *= tagScale;
    }
    return layoutText(runs, settings(size, box), UIFontAtlas::get().atlas());
}

// Reuses the cached layout while rect, scale and tint match and no setter has invalidated it. The
// reference is to the cache itself, so its contents change with the next rebuild.
const TextLayout& Text::textLayout() {
    const Rect r = rect();
    const float scale = pixelScale();
    // The colour is baked into the glyph vertices, so it is part of the key too.
    const Color32 tint = toColor32(color());
    if (layoutValid_ && r == layoutRect_ && scale == layoutScale_ && tint == layoutColor_) return layout_;
    float size = fontSize_;
    if (autoSize_) {
        auto fits = [&](const TextLayout& l) {
            // With wrapping on only the height decides, since lines are broken to the width.
            return l.preferredSize.y <= r.height + kFitSlack && (wordWrap_ || l.preferredSize.x <= r.width + kFitSlack);
        };
        // Binary search over whole sizes, assuming that if one size fits, smaller ones do too. For
        // 10 to 72 the first try is 41; if it fits the search goes on in 42 to 72, otherwise in 10
        // to 40. When nothing fits, the lowest size stays.
        int lo = static_cast<int>(std::ceil(autoMin_)), hi = static_cast<int>(std::floor(autoMax_));
        int best = lo;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            if (fits(run(static_cast<float>(mid), r))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    layout_ = run(size, r);
    shownSize_ = size;
    layoutRect_ = r;
    layoutScale_ = scale;
    layoutColor_ = tint;
    layoutValid_ = true;
    return layout_;
}

float Text::shownFontSize() {
    textLayout();
    return shownSize_;
}

void Text::setCaretShown(bool on) {
    if (on == caret_) return;
    caret_ = on;
    setVerticesDirty();
}

Rect Text::caretRect() {
    const TextLayout& l = textLayout();
    const float size = shownSize_;
    const float width = std::max(size * kCaretWidth, 1.5f / pixelScale());
    // No text has no line: a blank one gives the height and where a first letter would start.
    const TextLayout blank = l.lines.empty() ? run(" ", size, layoutRect_) : TextLayout{};
    const TextLayout& from = l.lines.empty() ? blank : l;
    if (from.lines.empty()) return {layoutRect_.x, layoutRect_.y, width, size};
    const TextLine& line = from.lines.back();
    const float x = line.left + (l.lines.empty() ? 0 : line.advance);
    return {x, line.baseline - line.descent, width, line.ascent + line.descent};
}

void Text::populateMesh(UIMesh& mesh) {
    const TextLayout& l = textLayout();
    mesh.vertices.reserve(l.quads.size() * 4 + 4);
    mesh.indices.reserve(l.quads.size() * 6 + 6);
    for (const GlyphQuad& q : l.quads) {
        UIVertex v[4];
        for (int k = 0; k < 4; ++k) {
            v[k].position = {q.corners[k].pos, 0};
            v[k].color = q.corners[k].color;
            v[k].setUv(q.corners[k].uv);
        }
        mesh.addQuad(v[0], v[1], v[2], v[3]);
    }
    if (caret_) {
        const Rect r = caretRect();
        UIVertex v[4];
        const Vec2 corners[4] = {{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}};
        for (int k = 0; k < 4; ++k) {
            v[k].position = {corners[k], 0};
            v[k].color = toColor32(color());
        }
        mesh.addQuad(v[0], v[1], v[2], v[3]);
    }
}

TextureRef Text::mainTexture() const {
    GlyphAtlas& atlas = UIFontAtlas::get().atlas();
    return atlas.pageCount() > 0 ? atlas.pageTexture(0) : nullptr;
}

int Text::quadPage(std::size_t quad) const {
    if (quad < layout_.quads.size()) return layout_.quads[quad].page;
    return caret_ && quad == layout_.quads.size() ? -1 : 0;  // the caret is drawn untextured
}

TextureRef Text::quadTexture(std::size_t quad) const {
    GlyphAtlas& atlas = UIFontAtlas::get().atlas();
    const int page = quadPage(quad);
    return page >= 0 && page < atlas.pageCount() ? atlas.pageTexture(page) : nullptr;
}

std::size_t Text::sameTextureRun(std::size_t first, std::size_t quads, TextureRef& texture) const {
    // By page, as quadTexture maps them (pages out of range have no texture), with one atlas look-up.
    GlyphAtlas& atlas = UIFontAtlas::get().atlas();
    const int pages = atlas.pageCount();
    auto pageOf = [&](std::size_t quad) {
        const int page = quadPage(quad);
        return page >= 0 && page < pages ? page : -1;
    };
    const int page = pageOf(first);
    texture = page >= 0 ? atlas.pageTexture(page) : nullptr;
    std::size_t n = 1;
    while (first + n < quads && pageOf(first + n) == page) ++n;
    return n;
}

// Measured at the set font size, not the auto-size result, and without a width limit.
void Text::calculateLayoutInputHorizontal() {
    preferred_.x = run(fontSize_, {0, 0, kUnbounded, kUnbounded}).preferredSize.x;
}

// The height depends on the current width, so the horizontal pass must already have placed this
// rect; UISystem::rebuild() keeps that order.
void Text::calculateLayoutInputVertical() {
    Rect r = rect();
    preferred_.y = run(fontSize_, {0, 0, std::max(r.width, 0.0f), kUnbounded}).preferredSize.y;
}

std::string Text::describe() const {
    std::string out = "text=\"";
    for (char c : text_) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"" + (caret_ ? " caret" : "");
}

}  // namespace engine
