#pragma once
// Text: a label that lays out UTF-8 rich text (<b>, <i>, <size=N>, <color=#...>) in its rect
// with the label fonts: font size in canvas units, alignment, wrapping, line spacing, colour,
// optional auto-size between a minimum and maximum size. Its mesh has one quad of four vertices
// per visible glyph, top-left, top-right, bottom-right, bottom-left, so mesh effects can colour
// each character. Its preferred size is the text's natural size.
#include <string>

#include "engine/render/scene_dump.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element_source.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

class Text : public Graphic, public LayoutElementSource, public Describable {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldItalic };

    const std::string& text() const { return text_; }
    void setText(std::string t);

    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    // Off: markup shows literally (typed text).
    bool richText() const { return richText_; }
    void setRichText(bool on);
    // Picks the largest whole size in [min, max] at which the text fits the rect.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    float autoSizeMin() const { return autoMin_; }
    float autoSizeMax() const { return autoMax_; }
    void setAutoSizeRange(float min, float max);

    // The layout of the current text in the current rect (the size auto-size chose included).
    const TextLayout& textLayout();
    float shownFontSize();

    // A caret after the last character, as a focused input field blinks it: a bar in the text's
    // colour, as tall as the last line. It is one more quad after the glyphs', with no texture.
    bool caretShown() const { return caret_; }
    void setCaretShown(bool on);
    // Where that caret goes, in the rect's local space (also while it is not shown).
    Rect caretRect();

    TextureRef mainTexture() const override;
    bool texturePerQuad() const override { return true; }
    TextureRef quadTexture(std::size_t quad) const override;
    std::size_t sameTextureRun(std::size_t first, std::size_t quads, TextureRef& texture) const override;

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    float preferredWidth() const override { return preferred_.x; }
    float preferredHeight() const override { return preferred_.y; }

    std::string describe() const override;

protected:
    void populateMesh(UIMesh& mesh) override;
    bool meshOutdated() const override { return pixelScale() != layoutScale_; }

private:
    float pixelScale() const;
    // The atlas page a mesh quad is drawn from; -1 for the caret.
    int quadPage(std::size_t quad) const;
    TextLayoutSettings settings(float size, Rect box) const;
    TextLayout run(float size, Rect box) const { return run(text_, size, box); }
    TextLayout run(const std::string& text, float size, Rect box) const;
    void changed();

    std::string text_;
    float fontSize_ = 36;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wordWrap_ = true;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool autoSize_ = false;
    float autoMin_ = 10, autoMax_ = 72;
    bool caret_ = false;

    TextLayout layout_;
    bool layoutValid_ = false;
    Rect layoutRect_{};
    float layoutScale_ = 0;
    Color32 layoutColor_{};
    float shownSize_ = 36;
    Vec2 preferred_{};
};

}  // namespace engine
