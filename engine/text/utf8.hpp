#pragma once
// UTF-8 decoding for text drawing: bad bytes never stop a label, they show as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at pos and moves pos past it. Overlong forms, surrogates, values above
// U+10FFFF and truncated sequences give kReplacement and skip one byte, so decoding always advances.
char32_t decode(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of cp; invalid code points append kReplacement.
void append(std::string& out, char32_t cp);

// True when every code point of text is white space (Unicode's, as the platform's blank-text
// test knows it); an empty text is blank.
bool isBlank(std::string_view text);

}  // namespace engine::utf8
