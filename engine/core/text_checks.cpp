#include "engine/core/text_checks.hpp"

#include <limits>

#include "engine/text/utf8.hpp"

namespace engine {

namespace {

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isNumberSpace(char c) { return (c >= '\t' && c <= '\r') || c == ' '; }

}  // namespace

bool isBlank(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (!isWhiteSpace(utf8::decode(text, pos))) return false;
    return true;
}

std::optional<int> parseInt(std::string_view text) {
    std::size_t i = 0, end = text.size();
    while (i < end && isNumberSpace(text[i])) ++i;
    while (end > i && isNumberSpace(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return std::nullopt;
    // Accumulate as a negative value so that the int minimum fits.
    long long value = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 - (c - '0');
        if (value < std::numeric_limits<int>::min()) return std::nullopt;
    }
    if (!negative) {
        if (-value > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(-value);
    }
    return static_cast<int>(value);
}

}  // namespace engine
