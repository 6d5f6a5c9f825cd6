#pragma once
// A curve of Hermite keyframes (time, value, in and out tangents), as designers draw eases.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key; an infinite tangent on either side holds the value (a step)
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line between two keys (tangents equal to the slope).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    void addKey(Keyframe key);  // keeps keys ordered by time (a key at an equal time goes after)
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const;  // 0 when empty
    float endTime() const;    // 0 when empty

    // Value at time, clamped to the first and last keys; an empty curve gives 0.
    float evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
