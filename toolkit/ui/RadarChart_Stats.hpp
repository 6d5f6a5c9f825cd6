#pragma once
// The five stats of a radar chart (reflex, memory, attention, precision and cognitive
// flexibility), whole numbers kept within STAT_Min to STAT_Max. Every _SetAmount raises
// OnStatsChanged, also when the value stays the same. A StatType outside 0 to 4 stands for
// Reflex. Shared by reference: hand it to a chart as a std::shared_ptr.
#include "engine/core/event.hpp"

namespace toolkit {

class RadarChart_Stats {
public:
    static constexpr int STAT_Min = 0;
    static constexpr int STAT_Max = 100;

    enum class StatType { Reflex = 0, Memory = 1, Attention = 2, Precision = 3, CognitiveFlexibility = 4 };

    class SingleStat {
    public:
        explicit SingleStat(int statAmount) { _SetAmount(statAmount); }
        void _SetAmount(int statAmount);
        int _GetStatAmount() const { return Stat; }
        float _GetAmountNormalized() const { return static_cast<float>(Stat) / STAT_Max; }

    private:
        int Stat = STAT_Min;
    };

    RadarChart_Stats(int reflexAmount, int memoryAmount, int attentionAmount, int precisionAmount,
                     int cognitiveFlexibilityAmount);
    RadarChart_Stats(const RadarChart_Stats&) = delete;
    RadarChart_Stats& operator=(const RadarChart_Stats&) = delete;

    // The sender; the event carries no other arguments.
    engine::Event<RadarChart_Stats&> OnStatsChanged;

    void _SetAmount(StatType type, int StatAmount);
    int _GetStatAmount(StatType type) const;
    float _GetAmountNormalized(StatType type) const;

private:
    SingleStat& GetSingleStat(StatType type);
    const SingleStat& GetSingleStat(StatType type) const;

    SingleStat Reflex, Memory, Attention, Precision, CognitiveFlexibility;
};

}  // namespace toolkit
