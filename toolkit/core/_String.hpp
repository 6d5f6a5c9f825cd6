#pragma once
// Rich-text wrappers for the interface's text labels. The text goes in unchanged, tags included,
// so wrappers nest; a missing text (a null pointer, a default string_view) counts as empty.
#include <string>
#include <string_view>

namespace toolkit::Extensions {

class _String {
public:
    static std::string _Bold(std::string_view Text);
    static std::string _Italic(std::string_view Text);
    // HexColor comes without the hash sign, which the wrapper puts in ("E70000").
    static std::string _Color(std::string_view Text, std::string_view HexColor);
    static std::string _Size(std::string_view Text, int Size);

    // Null-safe forms for C strings.
    static std::string _Bold(const char* Text) { return _Bold(view(Text)); }
    static std::string _Italic(const char* Text) { return _Italic(view(Text)); }
    static std::string _Color(const char* Text, std::string_view HexColor) { return _Color(view(Text), HexColor); }
    static std::string _Size(const char* Text, int Size) { return _Size(view(Text), Size); }

private:
    static std::string_view view(const char* text) { return text ? std::string_view(text) : std::string_view(); }
};

}  // namespace toolkit::Extensions
