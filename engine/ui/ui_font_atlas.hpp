#pragma once
// UIFontAtlas: the label fonts and their glyph atlas shared by every interface text of an
// engine. Added on first use; it needs no window.
#include "engine/core/engine.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/glyph_atlas.hpp"

namespace engine {

class UIFontAtlas : public Service {
public:
    explicit UIFontAtlas(FontFiles files = FontFiles::dejaVuSans()) : fonts_(std::move(files)), atlas_(fonts_) {}

    // The current engine's, added when missing.
    static UIFontAtlas& get();

    GlyphAtlas& atlas() { return atlas_; }

private:
    FontLibrary fonts_;  // before the atlas, which draws from it
    GlyphAtlas atlas_;
};

}  // namespace engine
