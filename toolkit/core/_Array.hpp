#pragma once
// Random element of an array (any random-access range).
#include <iterator>
#include <optional>
#include <ranges>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace toolkit {

class _Array {
public:
    // An empty array logs "Array está vazio" and gives nullopt.
    template <std::ranges::random_access_range R>
    static std::optional<std::ranges::range_value_t<R>> _Random(const R& array) {
        auto n = std::ranges::size(array);
        if (n == 0) {
            engine::Log::info("Array está vazio");
            return std::nullopt;
        }
        int i = engine::random().range(0, static_cast<int>(n));
        return *(std::ranges::begin(array) + i);
    }
};

}  // namespace toolkit
