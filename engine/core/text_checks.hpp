#pragma once
// Two text tests every layer shares, with the platform's rules: whether a text is blank, and a
// checked whole-number parse.
#include <optional>
#include <string_view>

namespace engine {

// True for an empty text and for one made only of Unicode white space (UTF-8).
bool isBlank(std::string_view text);

// A whole number in int range: optional white space (tab to carriage return, space), an optional
// sign, at least one decimal digit, optional white space. Anything else, overflow included,
// is no number.
std::optional<int> parseInt(std::string_view text);

}  // namespace engine
