#pragma once
// The member of an enumeration at a place (from 0) of its members in ascending order of value.
// The enumeration lists its members through engine::EnumMembers (engine/core/enum_traits.hpp).
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/enum_traits.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"

namespace toolkit {

class _Enum {
public:
    // A place outside the members gives nullopt and an error line instead of a bad read.
    template <class T>
        requires std::is_enum_v<T>
    static std::optional<T> _eGet(T /*EnumHere*/, int value) {
        return _eGet<T>(value);
    }

    template <class T>
        requires std::is_enum_v<T>
    static std::optional<T> _eGet(int value) {
        const auto sorted = byValue<T>();
        if (value < 0 || static_cast<std::size_t>(value) >= sorted.size()) {
            engine::Log::error("_Enum._eGet: place " + std::to_string(value) + " is outside the members of " +
                               engine::typeName<T>());
            return std::nullopt;
        }
        return sorted[static_cast<std::size_t>(value)];
    }

private:
    template <class T>
    static auto byValue() {
        using U = std::underlying_type_t<T>;
        constexpr std::size_t n = engine::EnumTraits<T>::count();
        std::array<T, n> out{};
        for (std::size_t i = 0; i < n; ++i) out[i] = engine::EnumTraits<T>::members()[i].first;
        std::stable_sort(out.begin(), out.end(), [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
        return out;
    }
};

}  // namespace toolkit
