/*
 * Checks the quads, colours and sizes that a text label produces. A test makes a label in an 800
 * by 200 box, then reads its mesh, its layout or the colours that reach the draw list. Drawing is
 * what brings a changed mesh up to date, with mesh effects applied to the finished glyph vertices,
 * so colour tests draw again after each change. Size tests run a frame instead when a fitter has
 * to resize the rect.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/mesh_effect.hpp"
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

// Multiplies each glyph corner by its own colour, as a per-character corner gradient does.
class CornerTint : public MeshEffect {
public:
    // In the vertex order of a glyph: top-left, top-right, bottom-right, bottom-left.
    std::array<Color, 4> corners{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{0.5f, 0.5f, 0.5f, 1}};
    void modifyMesh(std::vector<UIVertex>& vertices) override {
        // i % 4 finds the corner because a glyph is four consecutive vertices.
        for (std::size_t i = 0; i < vertices.size(); ++i)
            vertices[i].color = toColor32(toColor(vertices[i].color) * corners[i % 4]);
    }
};

class TextTest : public UiFixture {
protected:
    Handle<Text> label(const std::string& s) {
        auto go = box("Label", {0, 0}, {800, 200});
        auto text = go->addComponent<Text>();
        text->setFontSize(60);
        text->setText(s);
        return text;
    }
    // Vertex colours of everything drawn, in order.
    std::vector<Color32> drawnColors() {
        // Goes through a real draw, not mesh(), so the result includes pending rebuilds and
        // effects.
        std::vector<Color32> out;
        const DrawList list = draw();
        for (auto& cmd : list.commands())
            for (auto& v : cmd.vertices) out.push_back(v.color);
        return out;
    }
};

TEST_F(TextTest, EachVisibleGlyphIsAQuadFromTopLeftClockwise) {
    auto text = label("AB C");
    const UIMesh& mesh = text->mesh();
    ASSERT_EQ(mesh.vertices.size(), 12u);  // the space draws nothing
    for (std::size_t q = 0; q < 3; ++q) {
        const UIVertex* v = &mesh.vertices[q * 4];
        EXPECT_LT(v[0].position.x, v[1].position.x);  // top-left, top-right
        EXPECT_GT(v[1].position.y, v[2].position.y);  // top-right, bottom-right
        EXPECT_GT(v[2].position.x, v[3].position.x);  // bottom-right, bottom-left
        EXPECT_EQ(v[0].position.y, v[1].position.y);
    }
    const DrawList list = draw();
    ASSERT_FALSE(list.commands().empty());
    EXPECT_TRUE(list.commands()[0].texture);
    // Three glyphs of two triangles, three indices each.
    EXPECT_EQ(list.commands()[0].indices.size(), 18u);
}

TEST_F(TextTest, MeshEffectRecoloursEveryGlyphCornerAtEachRebuild) {
    auto text = label("<color=#FF8000>ab</color>c");
    text->setColor({1, 1, 1, 1});
    auto effect = text->gameObject().addComponent<CornerTint>();

    std::vector<Color32> colors = drawnColors();
    // The colour tags produce no glyphs, leaving a, b and c with four vertices each.
    ASSERT_EQ(colors.size(), 12u);
    // Glyph colours times the corners; 0.5 * 255 = 127.5 rounds to even 128.
    EXPECT_EQ(colors[0], (Color32{255, 0, 0, 255}));
    // The tag's colour is (255, 128, 0); times green only its 128 remains.
    EXPECT_EQ(colors[1], (Color32{0, 128, 0, 255}));
    EXPECT_EQ(colors[2], (Color32{0, 0, 0, 255}));
    EXPECT_EQ(colors[3], (Color32{128, 64, 0, 255}));
    EXPECT_EQ(colors[8], (Color32{255, 0, 0, 255}));  // "c" in the label's white
    EXPECT_EQ(colors[11], (Color32{128, 128, 128, 255}));

    const int rebuilds = text->rebuildCount();
    // Writing the field directly tells the text nothing, so the drawn colours stay as they were
    // until setVerticesDirty().
    effect->corners[0] = {0, 0, 0, 1};
    drawnColors();
    EXPECT_EQ(text->rebuildCount(), rebuilds);  // no rebuild without a change
    text->setVerticesDirty();
    // Vertex 8 is the first corner of the third glyph, now multiplied by black.
    EXPECT_EQ(drawnColors()[8], (Color32{0, 0, 0, 255}));

    // Switching the effect off is enough to bring the plain colours back, with no call to mark the
    // text.
    effect->setEnabled(false);
    colors = drawnColors();
    EXPECT_EQ(colors[0], (Color32{255, 128, 0, 255}));
    EXPECT_EQ(colors[8], (Color32{255, 255, 255, 255}));
}

TEST_F(TextTest, AutoSizeShrinksLongTextIntoItsRect) {
    auto text = label("a long line of words that wraps over several lines");
    text->setAutoSize(true);
    text->setAutoSizeRange(10, 120);
    const float size = text->shownFontSize();
    EXPECT_LT(size, 120);
    EXPECT_GE(size, 10);
    // 200 is the label's height; the extra 0.01 allows for float rounding.
    EXPECT_LE(text->textLayout().preferredSize.y, 200.01f);
    text->setText("a");
    // A single letter fits at any size in the range, so the text grows back to the upper limit.
    EXPECT_EQ(text->shownFontSize(), 120);
}

TEST_F(TextTest, ContentSizeFitterTakesTheTextsNaturalWidth) {
    auto text = label("Hello");
    // Without wrapping the preferred width is that of the whole line, whatever the rect's width.
    text->setWordWrap(false);
    auto fitter = text->gameObject().addComponent<ContentSizeFitter>();
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine.frame();
    const float width = text->rect().width;
    EXPECT_NEAR(width, text->textLayout().preferredSize.x, 1e-3f);
    text->setText("Hello, world");
    engine.frame();
    // Twelve characters against five: a factor of 1.5 proves the growth without relying on exact
    // glyph widths.
    EXPECT_GT(text->rect().width, width * 1.5f);
}

TEST_F(TextTest, DescribesItsTextForSceneDumps) {
    // The line break and the quotes come out escaped, so the description stays on one line, while
    // the accented letter is kept as it is.
    EXPECT_EQ(label("Nível 1\n\"ok\"")->describe(), "text=\"Nível 1\\n\\\"ok\\\"\"");
}

}  // namespace
}  // namespace engine::testing
