#pragma once
// A UTF-8 text counted in UTF-16 units, the length most platforms give a string: an accented
// letter of the Latin planes is one unit, a character beyond U+FFFF two (a surrogate pair).
// Prefixes are cut between characters only, so a reveal never shows half a letter. Bytes that
// are not UTF-8 count as one unit each (they are drawn as U+FFFD).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf16Index {
public:
    explicit Utf16Index(std::string_view utf8);

    std::size_t size() const { return units_.size(); }
    // The unit at `index` (< size()).
    char16_t unit(std::size_t index) const { return units_[index]; }
    // Bytes of the longest prefix of at most `units` units that ends between two characters.
    std::size_t prefixBytes(std::size_t units) const;
    // That prefix.
    std::string_view prefix(std::size_t units) const { return text_.substr(0, prefixBytes(units)); }

    // Units in a UTF-8 text.
    static std::size_t length(std::string_view utf8);

private:
    std::string_view text_;
    std::vector<char16_t> units_;
    std::vector<std::size_t> starts_;  // byte offset of each unit's character
};

}  // namespace engine
