#pragma once
// Frame time as the engine reports it; and the local calendar date, injectable for tests.
#include <functional>

namespace engine {

struct Time {
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float time = 0;               // scaled seconds since start
    float unscaledTime = 0;
    float fixedDeltaTime = 0.02f; // of scaled time
    float fixedTime = 0;
    long frameCount = 0;
    bool inFixedStep = false;
};

// Local date; tests replace dayOfMonth.
class Calendar {
public:
    int dayOfMonth() const;
    void setDayOfMonthOverride(std::function<int()> f) { override_ = std::move(f); }

private:
    std::function<int()> override_;
};

}  // namespace engine
