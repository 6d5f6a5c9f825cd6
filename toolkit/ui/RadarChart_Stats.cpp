#include "toolkit/ui/RadarChart_Stats.hpp"

#include <algorithm>

namespace toolkit {

void RadarChart_Stats::SingleStat::_SetAmount(int statAmount) { Stat = std::clamp(statAmount, STAT_Min, STAT_Max); }

RadarChart_Stats::RadarChart_Stats(int reflexAmount, int memoryAmount, int attentionAmount, int precisionAmount,
                                   int cognitiveFlexibilityAmount)
    : Reflex(reflexAmount),
      Memory(memoryAmount),
      Attention(attentionAmount),
      Precision(precisionAmount),
      CognitiveFlexibility(cognitiveFlexibilityAmount) {}

void RadarChart_Stats::_SetAmount(StatType type, int StatAmount) {
    GetSingleStat(type)._SetAmount(StatAmount);
    OnStatsChanged.invoke(*this);
}

int RadarChart_Stats::_GetStatAmount(StatType type) const { return GetSingleStat(type)._GetStatAmount(); }

float RadarChart_Stats::_GetAmountNormalized(StatType type) const { return GetSingleStat(type)._GetAmountNormalized(); }

RadarChart_Stats::SingleStat& RadarChart_Stats::GetSingleStat(StatType type) {
    return const_cast<SingleStat&>(static_cast<const RadarChart_Stats&>(*this).GetSingleStat(type));
}

const RadarChart_Stats::SingleStat& RadarChart_Stats::GetSingleStat(StatType type) const {
    switch (type) {
        case StatType::Memory: return Memory;
        case StatType::Attention: return Attention;
        case StatType::Precision: return Precision;
        case StatType::CognitiveFlexibility: return CognitiveFlexibility;
        default: return Reflex;
    }
}

}  // namespace toolkit
