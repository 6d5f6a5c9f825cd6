/*
 * Turns "#" colour text into an engine colour and writes colours to a graphic, whole or by
 * component. The text form of _SetColor goes through _ParseHtmlColor, which rejects bad input
 * before the graphic is touched. The float form and _SumColor read the current colour first, then
 * write all four components back in one call.
 */
#include "toolkit/core/_Graphic.hpp"

#include <cstdint>

#include "engine/ui/graphic.hpp"

namespace toolkit::Extensions {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<engine::Color> _Graphic::_ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const size_t width = n <= 4 ? 1 : 2;  // short forms double each digit (#F00 = #FF0000)
    // Alpha starts at 255 because texts of 3 or 6 digits never reach channel[3]: the loop below
    // runs n / width times, so 3 or 4.
    std::uint8_t channel[4] = {255, 255, 255, 255};
    for (size_t c = 0; c < n / width; ++c) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const int d = hexDigit(digits[c * width + k]);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        // Multiplying by 17 equals writing the digit twice: 8 gives 136 (0x88) and F gives 255.
        // Two digits reach at most 15 * 16 + 15 = 255, so the cast loses nothing.
        channel[c] = static_cast<std::uint8_t>(width == 1 ? value * 17 : value);
    }
    return engine::toColor(engine::Color32{channel[0], channel[1], channel[2], channel[3]});
}

void _Graphic::_SetColor(engine::Graphic& graphic, std::string_view HasTagColorHex) {
    if (auto color = _ParseHtmlColor(HasTagColorHex)) graphic.setColor(*color);
}

void _Graphic::_SetColor(engine::Graphic& graphic, std::optional<float> r, std::optional<float> g,
                         std::optional<float> b, std::optional<float> a) {
    engine::Color c = graphic.color();
    graphic.setColor({r.value_or(c.r), g.value_or(c.g), b.value_or(c.b), a.value_or(c.a)});
}

void _Graphic::_SumColor(engine::Graphic& graphic, std::optional<float> r, std::optional<float> g,
                         std::optional<float> b, std::optional<float> a) {
    engine::Color c = graphic.color();
    graphic.setColor({c.r + r.value_or(0), c.g + g.value_or(0), c.b + b.value_or(0), c.a + a.value_or(0)});
}

}  // namespace toolkit::Extensions
