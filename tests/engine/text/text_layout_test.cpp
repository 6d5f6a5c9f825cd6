/*
 * Tests text layout from markup to finished quads: a FontLibrary opens the faces, a GlyphAtlas
 * rasterises glyphs into pages, and layoutRichText breaks, aligns and places them as lines in a
 * box. Positions have y growing upwards, while texture v grows downwards over a page. Expected
 * values mostly come from other layouts or from the font's proportions, with tolerances for
 * hinting and whole-pixel rounding. The last tests drop the shared fixture to use a small page
 * size or font files that do not open.
 */
#include "engine/text/text_layout.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Real DejaVu faces, one atlas per test so page contents and versions start fresh.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutSettings settings(Rect box, float size = 20, TextAlignment alignment = TextAlignment::UpperLeft) const {
        TextLayoutSettings s;
        s.box = box;
        s.fontSize = size;
        s.alignment = alignment;
        return s;
    }
    TextLayout layout(std::string_view text, const TextLayoutSettings& s) { return layoutRichText(text, s, atlas); }
    // Gives other tests a measured width to compare with, so they need no fixed numbers. Wrapping
    // is off, so the result is that of the text on a single line.
    float width(std::string_view text, float size = 20) {
        TextLayoutSettings s = settings({0, 0, 1000, 100}, size);
        s.wordWrap = false;
        return layout(text, s).preferredSize.x;
    }
    // Quads of all lines lie in one list, and each line owns quadCount of them starting at
    // firstQuad. Spaces have no quad, so "the lazy" reads back as "thelazy".
    static std::u32string lineText(const TextLayout& l, int line) {
        std::u32string out;
        for (int q = 0; q < l.lines[line].quadCount; ++q) out.push_back(l.quads[l.lines[line].firstQuad + q].codePoint);
        return out;
    }

    // Must stay above the atlas: members are built in order of declaration, and the atlas is
    // constructed from this library.
    FontLibrary fonts;
    GlyphAtlas atlas{fonts};
};

TEST_F(TextLayoutTest, AlignsOneLineInTheBox) {
    const Rect box{10, 20, 300, 100};
    const TextLayout reference = layout("Hello", settings(box));
    ASSERT_EQ(reference.lineCount(), 1);
    ASSERT_EQ(reference.quads.size(), 5u);
    const float lineWidth = reference.lines[0].width;
    const float height = reference.preferredSize.y;
    // A rough range for five letters at size 20, so a broken measurement stops the test here and
    // does not feed wrong expectations to all nine alignments below.
    ASSERT_GT(lineWidth, 30.f);
    ASSERT_LT(lineWidth, 80.f);

    struct Case {
        TextAlignment alignment;
        float left, top;  // expected line start and text top
    };
    // With this box the top edge is 120, the right edge 310 and the vertical centre 70. A
    // MiddleLeft text therefore has its top at 70 + height / 2, and a LowerLeft one at 20 +
    // height.
    const Case cases[] = {
        {TextAlignment::UpperLeft, box.x, box.yMax()},
        {TextAlignment::UpperCenter, box.x + (box.width - lineWidth) / 2, box.yMax()},
        {TextAlignment::UpperRight, box.xMax() - lineWidth, box.yMax()},
        {TextAlignment::MiddleLeft, box.x, box.center().y + height / 2},
        {TextAlignment::MiddleCenter, box.x + (box.width - lineWidth) / 2, box.center().y + height / 2},
        {TextAlignment::MiddleRight, box.xMax() - lineWidth, box.center().y + height / 2},
        {TextAlignment::LowerLeft, box.x, box.y + height},
        {TextAlignment::LowerCenter, box.x + (box.width - lineWidth) / 2, box.y + height},
        {TextAlignment::LowerRight, box.xMax() - lineWidth, box.y + height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const TextLayout l = layout("Hello", settings(box, 20, c.alignment));
        ASSERT_EQ(l.lineCount(), 1);
        const TextLine& line = l.lines[0];
        EXPECT_NEAR(line.left, c.left, 0.5f);  // pen positions snap to whole pixels
        EXPECT_NEAR(line.baseline + line.ascent, c.top, 0.5f);
        EXPECT_NEAR(l.bounds.yMax(), c.top, 0.5f);
        // The glyphs move with their line.
        const Vec2 shift{line.left - reference.lines[0].left, line.baseline - reference.lines[0].baseline};
        // The tolerance drops from 0.5 to 1e-3 here because the shift is taken from the line
        // positions after snapping. Glyphs must follow their line exactly, with no rounding of
        // their own.
        for (std::size_t q = 0; q < l.quads.size(); ++q)
            for (int v = 0; v < 4; ++v) {
                const Vec2 expected = reference.quads[q].corners[v].pos + shift;
                EXPECT_NEAR(l.quads[q].corners[v].pos.x, expected.x, 1e-3f);
                EXPECT_NEAR(l.quads[q].corners[v].pos.y, expected.y, 1e-3f);
            }
    }
}

TEST_F(TextLayoutTest, GlyphsSitOnTheBaselineWithinTheirAdvance) {
    const TextLayout l = layout("Hxg", settings({0, 0, 300, 100}, 40));
    ASSERT_EQ(l.quads.size(), 3u);
    const TextLine& line = l.lines[0];
    // Each quad is larger than its ink by this much on every side, so the checks add it at the
    // bottom and left edges and subtract it at the top and right ones.
    const float pad = GlyphAtlas::kPadding;
    const GlyphQuad& h = l.quads[0];
    // 'H' stands on the baseline and reaches most of the ascent; 'g' descends below it.
    EXPECT_NEAR(h.corners[3].pos.y + pad, line.baseline, 1.0f);
    // At size 40 this asks for the top of the "H" to be over 24 units above the baseline; the next
    // check wants the "g" to reach over 6 below it.
    EXPECT_GT(h.corners[0].pos.y - pad, line.baseline + 0.6f * 40);
    EXPECT_LT(l.quads[2].corners[3].pos.y + pad, line.baseline - 0.15f * 40);
    EXPECT_GE(h.corners[0].pos.x + pad, line.left);
    EXPECT_LE(l.quads[2].corners[1].pos.x - pad, line.left + line.width + 1.0f);
    for (std::size_t q = 1; q < l.quads.size(); ++q) EXPECT_GT(l.quads[q].corners[0].pos.x, l.quads[q - 1].corners[0].pos.x);
}

TEST_F(TextLayoutTest, QuadsHaveFourCornersTopLeftTopRightBottomRightBottomLeft) {
    // The second letter is two bytes in UTF-8 but one code point, so two quads in total also shows
    // that neither bytes nor tags are counted.
    const TextLayout l = layout("<color=#FF000080>H</color>ç", settings({0, 0, 300, 100}, 30));
    ASSERT_EQ(l.quads.size(), 2u);
    for (const GlyphQuad& q : l.quads) {
        const auto& c = q.corners;
        EXPECT_LT(c[0].pos.x, c[1].pos.x);
        EXPECT_EQ(c[0].pos.y, c[1].pos.y);
        EXPECT_EQ(c[1].pos.x, c[2].pos.x);
        EXPECT_GT(c[1].pos.y, c[2].pos.y);
        EXPECT_EQ(c[2].pos.y, c[3].pos.y);
        EXPECT_EQ(c[3].pos.x, c[0].pos.x);
        // UVs follow the corners; v grows downwards over the page.
        EXPECT_EQ(c[0].uv.y, c[1].uv.y);
        EXPECT_LT(c[0].uv.y, c[3].uv.y);
        EXPECT_LT(c[0].uv.x, c[1].uv.x);
        EXPECT_EQ(c[2].uv, (Vec2{c[1].uv.x, c[3].uv.y}));

        // The UV rectangle holds the glyph's ink and a transparent border.
        SDL_Surface* page = atlas.page(q.page)->surface();
        ASSERT_NE(page, nullptr);
        // Turns UVs back into texel positions. Rounding is needed because the division by the page
        // size may leave a value just below the whole number, which a plain cast would cut down by
        // one. The end positions are exclusive.
        const int x0 = static_cast<int>(std::lround(c[0].uv.x * page->w)), x1 = static_cast<int>(std::lround(c[1].uv.x * page->w));
        const int y0 = static_cast<int>(std::lround(c[0].uv.y * page->h)), y1 = static_cast<int>(std::lround(c[3].uv.y * page->h));
        int inked = 0, borderInk = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // The row step is added in bytes before the cast, because pitch is a byte count
                // and may be larger than four times the width.
                const auto px = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(page->pixels) + y * page->pitch)[x];
                const bool ink = (px >> 24) != 0;
                // Transparent texels have to be white as well. The text colour comes from the
                // vertices, and filtering at a glyph's edge then fades only the alpha without
                // darkening it.
                EXPECT_EQ(px & 0xFFFFFFu, 0xFFFFFFu) << "glyph pixels are white";
                inked += ink;
                if (x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1) borderInk += ink;
            }
        // Without a minimum of ink, an empty rectangle would pass the border check below.
        EXPECT_GT(inked, 20);
        EXPECT_EQ(borderInk, 0);
    }
    for (const Vertex& v : l.quads[0].corners) EXPECT_EQ(v.color, (Color32{255, 0, 0, 128}));
    for (const Vertex& v : l.quads[1].corners) EXPECT_EQ(v.color, Color32{});
}

TEST_F(TextLayoutTest, WrapsALongSentenceAtSpacesWithinTheWidth) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog and keeps running far away";
    const float boxWidth = 200;
    const TextLayout l = layout(sentence, settings({0, 0, boxWidth, 50}, 20));
    ASSERT_GE(l.lineCount(), 3);

    // Lines hold whole words, in order, each within the width; the next line's first word would
    // not have fitted after the line's last one.
    std::vector<std::u32string> words;
    std::u32string word;
    // The added space at the end flushes the last word, which would otherwise never be pushed.
    for (char c : sentence + " ") {
        if (c == ' ') {
            words.push_back(word), word.clear();
        } else {
            word.push_back(static_cast<char32_t>(c));
        }
    }
    // A space cannot be measured alone, since trailing spaces do not count towards a width. Taking
    // two letters off "a a" leaves the gap between them.
    const float space = width("a a") - 2 * width("a");
    std::size_t next = 0;
    for (int i = 0; i < l.lineCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(l.lines[i].width, boxWidth);
        std::u32string expected;
        const std::size_t first = next;
        while (next < words.size() && expected.size() < lineText(l, i).size()) expected += words[next++];
        // Whole words were added until they reached the number of glyphs on the line. A line
        // broken inside a word would make them overshoot, and the two strings would differ.
        EXPECT_EQ(lineText(l, i), expected);
        ASSERT_GT(next, first);
        // No space carried to the start of a line.
        EXPECT_LT(l.quads[l.lines[i].firstQuad].corners[0].pos.x - l.lines[i].left, 0.5f * space);
        // The last line has no following word, and words[next] would then be past the end.
        if (i + 1 < l.lineCount()) {
            std::string nextWord(words[next].begin(), words[next].end());
            EXPECT_GT(l.lines[i].width + space + width(nextWord), boxWidth);
        }
    }
    // Every word was placed on some line, so no text was lost at a break.
    EXPECT_EQ(next, words.size());
    EXPECT_NEAR(l.preferredSize.y, l.bounds.height, 1e-3f);
    // Lines go down the box.
    for (int i = 1; i < l.lineCount(); ++i) EXPECT_LT(l.lines[i].baseline, l.lines[i - 1].baseline);

    // Unwrapped, the same text stays on one line and spills out of the box; the preferred width
    // is the same either way.
    TextLayoutSettings noWrap = settings({0, 0, boxWidth, 50}, 20);
    noWrap.wordWrap = false;
    const TextLayout one = layout(sentence, noWrap);
    EXPECT_EQ(one.lineCount(), 1);
    EXPECT_GT(one.lines[0].width, boxWidth);
    EXPECT_NEAR(one.preferredSize.x, l.preferredSize.x, 1e-3f);
    // Spaces make no quads, so dropping one at a break does not change the count.
    EXPECT_EQ(one.quads.size(), l.quads.size());
}

TEST_F(TextLayoutTest, BreaksAWordLongerThanTheLineByCharacter) {
    const std::string longWord = "Pneumoultramicroscopicossilicovulcanoconiose";
    const TextLayout l = layout("um " + longWord, settings({0, 0, 80, 50}, 20));
    ASSERT_GE(l.lineCount(), 4);
    // The long word starts on a line of its own, not in the space left after "um", and is cut by
    // character only from there.
    EXPECT_EQ(lineText(l, 0), U"um");
    std::u32string joined;
    for (int i = 1; i < l.lineCount(); ++i) {
        EXPECT_LE(l.lines[i].width, 80.f);
        EXPECT_GT(l.lines[i].quadCount, 0);
        joined += lineText(l, i);
    }
    // Joining the pieces gives back the word exactly: no letter is lost at a cut and no hyphen is
    // inserted.
    EXPECT_EQ(joined, std::u32string(longWord.begin(), longWord.end()));

    // A box narrower than one glyph still places every glyph, one per line.
    EXPECT_EQ(layout("abc", settings({0, 0, 1, 50}, 20)).lineCount(), 3);
}

TEST_F(TextLayoutTest, SizeTagMakesItsLineTallerAndItsGlyphsBigger) {
    const Rect box{0, 0, 400, 200};
    const TextLayout plain = layout("Big\nsmall", settings(box, 20));
    const TextLayout sized = layout("<size=40>Big</size>\nsmall", settings(box, 20));
    ASSERT_EQ(plain.lineCount(), 2);
    ASSERT_EQ(sized.lineCount(), 2);
    EXPECT_NEAR(sized.lines[0].ascent, 2 * plain.lines[0].ascent, 1.0f);
    EXPECT_NEAR(sized.lines[1].ascent, plain.lines[1].ascent, 1e-3f);
    EXPECT_GT(sized.preferredSize.y, plain.preferredSize.y + 0.8f * 20);
    const auto quadHeight = [](const GlyphQuad& q) { return q.corners[0].pos.y - q.corners[3].pos.y; };
    // The border does not grow with the font size. With ink height h and border p, the plain quad
    // is h + 2p high and the doubled one 2h + 2p, which is twice the plain height minus 2p.
    EXPECT_NEAR(quadHeight(sized.quads[0]), 2 * quadHeight(plain.quads[0]) - 2 * GlyphAtlas::kPadding, 2.0f);
    EXPECT_NEAR(sized.lines[0].width, 2 * plain.lines[0].width, 0.1f * plain.lines[0].width);  // hinted advances
    // The second line's baseline drops by the bigger line's height.
    const float gapPlain = plain.lines[0].baseline - plain.lines[1].baseline;
    const float gapSized = sized.lines[0].baseline - sized.lines[1].baseline;
    // Only the descent of the first line lies between the two baselines. Its larger ascent is
    // above the first baseline and so moves both lines down together.
    EXPECT_NEAR(gapSized - gapPlain, sized.lines[0].descent - plain.lines[0].descent, 1.0f);
}

TEST_F(TextLayoutTest, AnySizeKeepsItsLocalProportions) {
    // Big sizes rasterise at a rounded or capped pixel size; quads still scale to the asked size.
    for (float size : {9.0f, 20.0f, 45.0f, 150.0f, 600.0f}) {
        SCOPED_TRACE(size);
        const TextLayout l = layout("H", settings({0, 0, 2000, 100}, size));
        ASSERT_EQ(l.quads.size(), 1u);
        const auto& c = l.quads[0].corners;
        // The border is measured in page pixels, so it is scaled by the asked size over the
        // rasterised size before it is taken off. When a large size is capped, one page pixel
        // covers several local units.
        const float inkHeight = c[0].pos.y - c[3].pos.y - 2 * GlyphAtlas::kPadding * size / atlas.pixelSizeFor(static_cast<int>(size));
        // The allowance shrinks as the size grows: about 0.14 at size 9, where one pixel is a
        // large share of the letter, and about 0.03 at 600.
        const float slack = 0.03f + 1.0f / size;  // whole-pixel metrics at small sizes
        EXPECT_NEAR(inkHeight / size, 0.73f, slack);  // DejaVu's cap height
        EXPECT_NEAR(l.lines[0].ascent / size, 0.93f, slack);
    }
}

TEST_F(TextLayoutTest, LineBreaksTakeTheSizeTheyAreWrittenIn) {
    const Rect box{0, 0, 600, 400};
    // CR LF, and a blank line made of breaks at size 60 under a size 140 title.
    EXPECT_EQ(layout("a\r\nb", settings(box)).lineCount(), 2);
    EXPECT_EQ(layout("a\n\rb\rc", settings(box)).lineCount(), 3);
    // A break at the end opens one more line, which counts although it is empty. Empty text, in
    // contrast, has no line at all.
    EXPECT_EQ(layout("a\n", settings(box)).lineCount(), 2);
    EXPECT_EQ(layout("", settings(box)).lineCount(), 0);

    // The first CR LF ends the title's line and the second makes the blank one. That line has no
    // quads but still takes its height from the size 60 the break was written in, not from the
    // default of 36.
    const TextLayout l = layout("<size=140>Title</size><size=60>\r\n\r\n</size><i>phrase</i>", settings(box, 36));
    ASSERT_EQ(l.lineCount(), 3);
    EXPECT_EQ(l.lines[1].quadCount, 0);
    EXPECT_NEAR(l.lines[0].ascent / l.lines[1].ascent, 140.0f / 60.0f, 0.05f);
    EXPECT_NEAR(l.lines[2].ascent / l.lines[1].ascent, 36.0f / 60.0f, 0.05f);
}

TEST_F(TextLayoutTest, LineSpacingScalesAndAddsToTheBaselineDistance) {
    const Rect box{0, 0, 400, 200};
    const auto distance = [&](float spacing, float extra) {
        TextLayoutSettings s = settings(box, 20);
        s.lineSpacing = spacing;
        s.lineSpacingExtra = extra;
        const TextLayout l = layout("one\ntwo", s);
        return l.lines[0].baseline - l.lines[1].baseline;
    };
    const float natural = distance(1, 0);
    // Size 20 gives about 23.3. Doubling the spacing should then give about 46.6, and an extra of
    // 7 about 30.3, so the factor multiplies the natural distance while the extra is simply added.
    EXPECT_NEAR(natural, 20 * 1.164f, 1.0f);  // DejaVu's line height
    EXPECT_NEAR(distance(2, 0), 2 * natural, 1.0f);
    EXPECT_NEAR(distance(1, 7), natural + 7, 1.0f);
}

TEST_F(TextLayoutTest, PreferredSizeIsTheNaturalWidthAndTheLaidOutHeight) {
    const TextLayout wide = layout("short\nmuch longer line", settings({0, 0, 1000, 100}));
    EXPECT_NEAR(wide.preferredSize.x, width("much longer line"), 1e-3f);
    // A box 70 wide forces the second line to wrap. That raises the preferred height but must
    // leave the preferred width alone, as it is measured before wrapping.
    const TextLayout narrow = layout("short\nmuch longer line", settings({0, 0, 70, 100}));
    EXPECT_NEAR(narrow.preferredSize.x, wide.preferredSize.x, 1e-3f);
    EXPECT_GT(narrow.lineCount(), wide.lineCount());
    EXPECT_GT(narrow.preferredSize.y, wide.preferredSize.y);
    // Trailing spaces do not count.
    EXPECT_NEAR(width("word   "), width("word"), 1e-3f);
}

TEST_F(TextLayoutTest, FacesKerningAndPixelScale) {
    EXPECT_GT(width("<b>Hello</b>"), width("Hello") + 2);
    const TextLayout regular = layout("H", settings({0, 0, 100, 100}, 30));
    const TextLayout italic = layout("<i>H</i>", settings({0, 0, 100, 100}, 30));
    // The same letter in another face needs its own place in the atlas; equal UVs would mean the
    // italic reused the regular glyph.
    EXPECT_NE(regular.quads[0].corners[0].uv, italic.quads[0].corners[0].uv);
    // Kerning pulls this pair together, so it is narrower than its two letters measured apart.
    EXPECT_LT(width("AV", 40), width("A", 40) + width("V", 40));

    // A bigger pixel scale rasterises more pixels for the same local size.
    TextLayoutSettings crisp = settings({0, 0, 100, 100}, 30);
    crisp.pixelScale = 3;
    const TextLayout big = layout("H", crisp);
    const auto localHeight = [](const GlyphQuad& q) { return q.corners[0].pos.y - q.corners[3].pos.y; };
    const auto texels = [&](const GlyphQuad& q) { return (q.corners[3].uv.y - q.corners[0].uv.y) * atlas.page(q.page)->height(); };
    EXPECT_NEAR(localHeight(big.quads[0]), localHeight(regular.quads[0]), 1.5f);
    // The two border texels stay the same at any scale, so they are taken off before the glyph
    // heights are compared at a ratio of three.
    EXPECT_NEAR(texels(big.quads[0]) - 2, 3 * (texels(regular.quads[0]) - 2), 3.0f);
}

TEST_F(TextLayoutTest, CharactersWithoutGlyphGetTheMissingBox) {
    // Five quads are expected: "a", two code points the font lacks, "b", and the invalid byte FF
    // at the end.
    const TextLayout l = layout("a\U0010FFF0\uE000b\xFF", settings({0, 0, 300, 100}, 30));
    ASSERT_EQ(l.quads.size(), 5u);
    const GlyphQuad& box1 = l.quads[1];
    const GlyphQuad& box2 = l.quads[2];
    EXPECT_GT(box1.corners[1].pos.x - box1.corners[0].pos.x, 5.f);
    EXPECT_EQ(box1.corners[0].uv, box2.corners[0].uv);  // one box for every missing code point
    EXPECT_NE(box1.corners[0].uv, l.quads[0].corners[0].uv);
    EXPECT_EQ(l.quads[4].codePoint, U'\uFFFD');  // a bad byte shows the replacement character
    EXPECT_GT(l.lines[0].width, width("ab", 30) + 10);
}

TEST_F(TextLayoutTest, PagesBumpTheirVersionOnlyWhenGlyphsAreAdded) {
    layout("ab", settings({0, 0, 300, 100}));
    ASSERT_EQ(atlas.pageCount(), 1);
    const std::uint64_t v1 = atlas.page(0)->version();
    EXPECT_GT(v1, 0u);
    // Uses letters already in the atlas, and the space adds no glyph, so the version must hold
    // still. The "c" in the next layout is new and must raise it.
    layout("ba ab", settings({0, 0, 300, 100}));
    EXPECT_EQ(atlas.page(0)->version(), v1);
    layout("abc", settings({0, 0, 300, 100}));
    EXPECT_GT(atlas.page(0)->version(), v1);
}

TEST(GlyphAtlasPacking, FillsSeveralPagesWithoutOverlap) {
    FontLibrary fonts;
    // Pages of 128 pixels are small enough for the glyphs to need several, and the conversion from
    // UVs to pixels below relies on the same number.
    GlyphAtlas atlas(fonts, 128);
    TextLayoutSettings s;
    s.box = {0, 0, 2000, 2000};
    s.fontSize = 30;
    std::string text;
    for (char c = '!'; c <= '~'; ++c) text.push_back(c);
    // The right side is evaluated before the append, so the bold half repeats exactly the same 94
    // characters, from '!' to '~'. They include '<' and '>', hence the escaping.
    text += "<b>" + escapeRichText(text) + "</b>";
    const TextLayout l = layoutRichText(text, s, atlas);
    ASSERT_GE(atlas.pageCount(), 3);

    std::set<std::tuple<int, float, float>> seen;
    std::vector<std::pair<int, SDL_Rect>> rects;
    for (const GlyphQuad& q : l.quads) {
        // A glyph used again has the same page and top left UV, so it is skipped here. Otherwise
        // its rectangle would be compared with itself and count as an overlap.
        if (!seen.insert({q.page, q.corners[0].uv.x, q.corners[0].uv.y}).second) continue;
        ASSERT_LT(q.page, atlas.pageCount());
        for (const Vertex& v : q.corners) {
            EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
        }
        const auto px = [](float u) { return static_cast<int>(std::lround(u * 128)); };
        rects.push_back({q.page, SDL_Rect{px(q.corners[0].uv.x), px(q.corners[0].uv.y), px(q.corners[1].uv.x) - px(q.corners[0].uv.x),
                                          px(q.corners[3].uv.y) - px(q.corners[0].uv.y)}});
    }
    // 188 distinct places: none is shared between two characters or between the two faces.
    EXPECT_EQ(rects.size(), 2u * 94u);  // each printable ASCII glyph, regular and bold
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].first == rects[j].first) {
                // Rectangles that merely touch do not count as intersecting in SDL, so glyphs may
                // be packed edge to edge.
                EXPECT_FALSE(SDL_HasIntersection(&rects[i].second, &rects[j].second)) << i << " " << j;
            }
}

TEST(FontLibraryFallback, MissingFaceFallsBackToRegularWithOneError) {
    // Set up before the library, so an error is caught whether a file is opened at construction or
    // at first use.
    LogCapture log;
    FontFiles files = FontFiles::dejaVuSans();
    files.paths[static_cast<int>(FontFace::Bold)] = "/nonexistent/DejaVuSans-Bold.ttf";
    FontLibrary fonts(files);
    GlyphAtlas atlas(fonts);
    TextLayoutSettings s;
    s.box = {0, 0, 500, 100};
    const TextLayout bold = layoutRichText("<b>Hello</b> <b>again</b>", s, atlas);
    // Asks for the missing face again in a separate layout, so the single error counted below also
    // covers repeated use.
    layoutRichText("<b>more</b>", s, atlas);
    const TextLayout regular = layoutRichText("Hello again", s, atlas);

    EXPECT_EQ(bold.quads.size(), 10u);
    EXPECT_NEAR(bold.lines[0].width, regular.lines[0].width, 1e-3f);
    EXPECT_EQ(fonts.resolve(FontFace::Bold), FontFace::Regular);
    // The fallback applies to the one face whose file is missing; bold italic has a file of its
    // own and stays as it is.
    EXPECT_EQ(fonts.resolve(FontFace::BoldItalic), FontFace::BoldItalic);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/nonexistent/DejaVuSans-Bold.ttf"));
}

TEST(FontLibraryFallback, NoFaceOpensDrawsNothing) {
    LogCapture log;
    FontLibrary fonts(FontFiles{{"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttf", "/nonexistent/d.ttf"}});
    GlyphAtlas atlas(fonts);
    TextLayoutSettings s;
    const TextLayout l = layoutRichText("<b>x</b><i>y</i>z", s, atlas);
    EXPECT_TRUE(l.quads.empty());
    // Without a font there are no metrics to build a line from, so the result is empty and no
    // atlas page is created.
    EXPECT_EQ(l.lineCount(), 0);
    EXPECT_EQ(atlas.pageCount(), 0);
    // The text uses three faces, yet all four files are tried and reported, none of them twice.
    EXPECT_EQ(log.count(LogLevel::Error), 4);  // each file once
}

TEST(FontLibraryFallback, AFileThatIsNoFontCountsAsMissing) {
    const std::filesystem::path notAFont = std::filesystem::temp_directory_path() / "ws_text_not_a_font.ttf";
    // The unnamed stream is closed at the end of this statement, so the content is on disk before
    // the library opens the file.
    std::ofstream(notAFont) << "not a font";
    LogCapture log;
    FontFiles files = FontFiles::dejaVuSans();
    files.paths[0] = notAFont.string();
    FontLibrary fonts(files);
    // The fallback also works for the regular face itself, which then takes the bold one, and
    // asking for a font still gives a usable pointer.
    EXPECT_EQ(fonts.resolve(FontFace::Regular), FontFace::Bold);
    EXPECT_NE(fonts.font(FontFace::Regular, 20), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    // The checks above are EXPECTs, which let the test continue after a failure, so the temporary
    // file is removed even then.
    std::filesystem::remove(notAFont);
}

}  // namespace
}  // namespace engine
