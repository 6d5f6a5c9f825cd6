#pragma once
// The strict UTF-8 rules of the codec: shortest forms only, no surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

class NrbfUtf8 {
public:
    static bool valid(std::string_view text);
    // Decodes one code point at data[0..size); returns its byte length, or 0 when malformed or cut short.
    static size_t decode(const uint8_t* data, size_t size, char32_t& codePoint);
    // Appends the encoding of a code point; false (nothing appended) for a surrogate or one above U+10FFFF.
    static bool append(std::string& out, char32_t codePoint);
};

}  // namespace toolkit
