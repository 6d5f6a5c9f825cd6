/*
 * Finds a key by name: an exact parse first, then a scan of the members in enum order that folds
 * only A to Z, so locale plays no part.
 */
#include "engine/input/key.hpp"

namespace engine {

std::optional<Key> keyFromName(std::string_view name) {
    if (auto k = EnumTraits<Key>::parse(name)) return k;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (auto& [key, n] : EnumTraits<Key>::members()) {
        std::string_view s(n);
        if (s.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < s.size() && same; ++i) same = lower(s[i]) == lower(name[i]);
        if (same) return key;
    }
    return std::nullopt;
}

}  // namespace engine
