#include "engine/text/utf16_index.hpp"

#include "engine/text/utf8.hpp"

namespace engine {
namespace {

template <class F>
void forEachUnit(std::string_view text, F&& f) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t cp = utf8::decode(text, pos);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            f(static_cast<char16_t>(0xD800 + (cp >> 10)), start);
            f(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)), start);
        } else {
            f(static_cast<char16_t>(cp), start);
        }
    }
}

}  // namespace

Utf16Index::Utf16Index(std::string_view utf8) : text_(utf8) {
    units_.reserve(utf8.size());
    starts_.reserve(utf8.size());
    forEachUnit(utf8, [this](char16_t u, std::size_t start) {
        units_.push_back(u);
        starts_.push_back(start);
    });
}

std::size_t Utf16Index::prefixBytes(std::size_t units) const {
    if (units >= units_.size()) return text_.size();
    // Unit `units` is the first left out; its character starts where the prefix must end.
    return starts_[units];
}

std::size_t Utf16Index::length(std::string_view utf8) {
    std::size_t n = 0;
    forEachUnit(utf8, [&n](char16_t, std::size_t) { ++n; });
    return n;
}

}  // namespace engine
