#pragma once
// Colour helpers for interface graphics (images and text labels).
#include <optional>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {
class Graphic;
}

namespace toolkit::Extensions {

class _Graphic {
public:
    // Sets the colour parsed from an HTML colour text: "#" and 3, 4, 6 or 8 hex digits (RGB,
    // RGBA, RRGGBB, RRGGBBAA; without alpha the colour is opaque). Anything else leaves the
    // colour as it is and logs nothing.
    static void _SetColor(engine::Graphic& graphic, std::string_view HasTagColorHex);
    // Replaces every given component of the current colour.
    static void _SetColor(engine::Graphic& graphic, std::optional<float> r = std::nullopt,
                          std::optional<float> g = std::nullopt, std::optional<float> b = std::nullopt,
                          std::optional<float> a = std::nullopt);
    // Adds every given component to the current colour's; sums are not limited to 1.
    static void _SumColor(engine::Graphic& graphic, std::optional<float> r = std::nullopt,
                          std::optional<float> g = std::nullopt, std::optional<float> b = std::nullopt,
                          std::optional<float> a = std::nullopt);

    // The parser behind the text form.
    static std::optional<engine::Color> _ParseHtmlColor(std::string_view text);
};

}  // namespace toolkit::Extensions
