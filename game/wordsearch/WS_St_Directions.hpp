#pragma once
// One placement direction: the step added to _PosX and to _PosY from one letter to the next.
#include <cstdint>

namespace game {

struct WS_St_Directions {
    std::int32_t _HoriDir = 0;  // step along _PosX (screen rows, downwards)
    std::int32_t _VertDir = 0;  // step along _PosY (screen columns, to the right)

    constexpr bool operator==(const WS_St_Directions&) const = default;
};

}  // namespace game
