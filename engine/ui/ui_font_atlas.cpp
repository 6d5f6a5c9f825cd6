/*
 * Finds the current engine's shared font atlas, creating it on first use.
 */
#include "engine/ui/ui_font_atlas.hpp"

namespace engine {

UIFontAtlas& UIFontAtlas::get() {
    Engine& e = Engine::current();
    if (auto* s = e.findService<UIFontAtlas>()) return *s;
    return e.emplaceService<UIFontAtlas>();
}

}  // namespace engine
