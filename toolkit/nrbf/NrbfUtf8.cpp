#include "toolkit/nrbf/NrbfUtf8.hpp"

#include "engine/text/utf8.hpp"

namespace toolkit {

size_t NrbfUtf8::decode(const uint8_t* data, size_t size, char32_t& codePoint) {
    if (size == 0) return 0;
    const uint8_t lead = data[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (size < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((data[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (data[i] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return length;
}

bool NrbfUtf8::valid(std::string_view text) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (data[i] < 0x80) {  // ASCII runs are the common case
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = decode(data + i, n - i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

bool NrbfUtf8::append(std::string& out, char32_t cp) {
    // Refused rather than replaced: a stream must carry the text it was given.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    engine::utf8::append(out, cp);
    return true;
}

}  // namespace toolkit
