/*
 * Defines the two counting directions and pairs each with its name through a specialisation of
 * engine::EnumMembers.
 */
#pragma once
// Counting direction of _TimerClock.
#include <array>
#include <utility>

#include "engine/core/enum_traits.hpp"

namespace toolkit {

enum class _eTimeDirection { CountUp = 0, CountDown = 1 };

}  // namespace toolkit

template <>
struct engine::EnumMembers<toolkit::_eTimeDirection> {
    // The compiler does not tie this list to the enum, so a new direction needs its own pair here.
    static constexpr std::array members{
        std::pair{toolkit::_eTimeDirection::CountUp, "CountUp"},
        std::pair{toolkit::_eTimeDirection::CountDown, "CountDown"},
    };
};
