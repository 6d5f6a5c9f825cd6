#pragma once
// Enumeration traits: members in declared order, their exact names, the value of a name.
// Specialise EnumMembers<E> with `static constexpr std::array members{std::pair{E::A, "A"}, ...}`.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumMembers;  // specialised per enumeration

template <class E>
struct EnumTraits {
    static constexpr auto& members() { return EnumMembers<E>::members; }
    static constexpr std::size_t count() { return EnumMembers<E>::members.size(); }

    static std::optional<E> at(std::size_t index) {
        if (index >= count()) return std::nullopt;
        return members()[index].first;
    }
    static std::optional<E> parse(std::string_view name) {
        for (auto& [value, n] : members())
            if (n == name) return value;
        return std::nullopt;
    }
    static std::string_view name(E value) {
        for (auto& [v, n] : members())
            if (v == value) return n;
        return {};
    }
    static std::optional<std::size_t> indexOf(E value) {
        for (std::size_t i = 0; i < count(); ++i)
            if (members()[i].first == value) return i;
        return std::nullopt;
    }
};

}  // namespace engine
