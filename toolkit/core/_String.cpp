/*
 * Builds rich-text markup: each wrapper passes its opening and closing tags to wrap, which joins
 * the pieces in a buffer reserved once.
 */
#include "toolkit/core/_String.hpp"

namespace toolkit::Extensions {

namespace {

std::string wrap(std::string_view open, std::string_view text, std::string_view close) {
    std::string out;
    out.reserve(open.size() + text.size() + close.size());
    out.append(open).append(text).append(close);
    return out;
}

}  // namespace

std::string _String::_Bold(std::string_view Text) { return wrap("<b>", Text, "</b>"); }

std::string _String::_Italic(std::string_view Text) { return wrap("<i>", Text, "</i>"); }

// "Hi" with "E70000" gives "<color=#E70000>Hi</color>". HexColor is not checked, so a malformed
// one lands in the tag as it is.
std::string _String::_Color(std::string_view Text, std::string_view HexColor) {
    return wrap("<color=#" + std::string(HexColor) + ">", Text, "</color>");
}

std::string _String::_Size(std::string_view Text, int Size) {
    return wrap("<size=" + std::to_string(Size) + ">", Text, "</size>");
}

}  // namespace toolkit::Extensions
