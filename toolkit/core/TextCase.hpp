#pragma once
// Locale-independent upper-casing of UTF-8 text: ASCII, Latin-1 Supplement and Latin
// Extended-A letters map one character for one (ç to Ç, ã to Ã); every other byte is kept.
#include <string>
#include <string_view>

namespace toolkit {

class TextCase {
public:
    static std::string upper(std::string_view text);
    // The upper-case code point of cp, or cp itself when it has none in the ranges above.
    static char32_t upper(char32_t cp);
};

}  // namespace toolkit
