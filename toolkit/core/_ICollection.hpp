#pragma once
// Missing-or-empty test of a sequence; only its first element is ever asked for.
#include <iterator>
#include <ranges>

namespace toolkit::Extensions {

class _ICollection {
public:
    template <std::ranges::range R>
    static bool _Null0(const R& Enumerator) {
        return std::ranges::begin(Enumerator) == std::ranges::end(Enumerator);
    }
    template <std::ranges::range R>
    static bool _Null0(const R* Enumerator) {
        return !Enumerator || _Null0(*Enumerator);
    }
};

}  // namespace toolkit::Extensions
