/*
 * Defines the three clock formats, from seconds alone up to hours, and pairs each with its name
 * through a specialisation of engine::EnumMembers.
 */
#pragma once
// Display format of _TimerClock.
#include <array>
#include <utility>

#include "engine/core/enum_traits.hpp"

namespace toolkit {

enum class _eTimeType { Seconds = 0, SecondsAndMinutes = 1, SecondsAndMinutesAndhours = 2 };

}  // namespace toolkit

template <>
struct engine::EnumMembers<toolkit::_eTimeType> {
    // The array takes its length from the pairs, so adding a format means adding one pair and no
    // count.
    static constexpr std::array members{
        std::pair{toolkit::_eTimeType::Seconds, "Seconds"},
        std::pair{toolkit::_eTimeType::SecondsAndMinutes, "SecondsAndMinutes"},
        std::pair{toolkit::_eTimeType::SecondsAndMinutesAndhours, "SecondsAndMinutesAndhours"},
    };
};
