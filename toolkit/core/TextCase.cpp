/*
 * Upper-cases single code points by range and parity, and whole texts by decoding just the
 * two-byte sequences that can hold such letters and writing back the result.
 */
#include "toolkit/core/TextCase.hpp"

namespace toolkit {

char32_t TextCase::upper(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    // U+00F7 is the division sign, which sits among the lower-case letters but has no case.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp == 0xFF) return 0x178;
    if (cp >= 0x100 && cp <= 0x17F) {
        if (cp == 0x131) return U'I';
        if (cp == 0x17F) return U'S';
        if (cp == 0x130 || cp == 0x138 || cp == 0x149 || cp == 0x178) return cp;
        // Pairs are (upper, lower); the parity of the upper form flips at U+0139 and U+0179.
        bool upperEven = cp < 0x139 || (cp >= 0x14A && cp < 0x179);
        // For U+0142 the upper forms are odd, so the even value is a lower-case letter and becomes
        // U+0141.
        bool isLower = upperEven ? (cp % 2 == 1) : (cp % 2 == 0);
        return isLower ? cp - 1 : cp;
    }
    return cp;
}

std::string TextCase::upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(upper(char32_t(b))));
            continue;
        }
        // U+00C0..U+017F are two-byte forms led by C3, C4 or C5; other bytes pass unchanged.
        if ((b == 0xC3 || b == 0xC4 || b == 0xC5) && i + 1 < text.size()) {
            auto c = static_cast<unsigned char>(text[i + 1]);
            if ((c & 0xC0) == 0x80) {
                // For ç, C3 A7 gives 0xE7, which maps to 0xC7 and is written as C3 87.
                char32_t cp = (char32_t(b & 0x1F) << 6) | char32_t(c & 0x3F);
                char32_t up = upper(cp);
                if (up < 0x80) {
                    out.push_back(static_cast<char>(up));
                } else {
                    out.push_back(static_cast<char>(0xC0 | (up >> 6)));
                    out.push_back(static_cast<char>(0x80 | (up & 0x3F)));
                }
                ++i;
                continue;
            }
        }
        out.push_back(static_cast<char>(b));
    }
    return out;
}

}  // namespace toolkit
