/*
 * Checks how AnimationCurve turns a time into a value. A key is written as time, value, in tangent
 * and out tangent, and evaluate() blends the two keys around a time with a cubic that follows
 * their facing tangents. Outside the keys the end values hold, and keys end up in time order
 * however they arrive.
 */
#include "engine/tween/animation_curve.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

TEST(AnimationCurve, EvaluatesAtKeysBetweenThemAndClampsOutside) {
    const float inf = std::numeric_limits<float>::infinity();
    // With zero tangents the cubic is 3t² - 2t³, so a quarter gives 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve flat = AnimationCurve::easeInOut(0, 0, 1, 1);
    const AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
    // A rise with a steep start to a peak at 1, then a fall with flat tangents.
    const AnimationCurve hill{{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 0, 0, 0}};
    // An infinite out tangent turns the segment into a step, with no blending before the next
    // key's own time.
    const AnimationCurve step{{0, 0, 0, inf}, {1, 1, 0, 0}};
    // On the hill at 0.5 the key values contribute 0.5 and the out tangent adds 2 * 0.125, hence
    // 0.75.
    struct Row {
        const char* name;
        const AnimationCurve& curve;
        float time;
        float expected;
    } rows[] = {
        {"ease in-out at first key", flat, 0, 0},
        {"ease in-out at last key", flat, 1, 1},
        {"ease in-out midpoint", flat, 0.5f, 0.5f},
        {"ease in-out quarter (slow start)", flat, 0.25f, 0.15625f},
        {"line midpoint", line, 1, 2},
        {"line before first key", line, -1, 0},
        {"line after last key", line, 3, 4},
        {"hill at inner key", hill, 1, 1},
        {"hill first half uses out tangent 2", hill, 0.5f, 0.75f},
        {"hill second half", hill, 1.5f, 0.5f},
        {"step holds the left value", step, 0.5f, 0},
        {"step reaches the right key", step, 1, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " t=" + std::to_string(r.time));
        EXPECT_NEAR(r.curve.evaluate(r.time), r.expected, 1e-6);
    }
}

TEST(AnimationCurve, KeysAreOrderedByTimeWhateverTheOrderGiven) {
    AnimationCurve curve{{2, 4, 2, 2}, {0, 0, 2, 2}};
    // The straight run from (0, 0) to (2, 4) passes 2 at time 1, so reading 10 there shows the
    // added key is in use.
    curve.addKey({1, 10, 0, 0});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.keys()[1].time, 1);
    EXPECT_EQ(curve.keys()[2].time, 2);
    EXPECT_FLOAT_EQ(curve.evaluate(1), 10);
    EXPECT_FLOAT_EQ(curve.startTime(), 0);
    EXPECT_FLOAT_EQ(curve.endTime(), 2);
}

TEST(AnimationCurve, EmptyGivesZeroAndASingleKeyIsConstant) {
    EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve().endTime(), 0);
    // The tangents of 1 have no effect, as a lone key has no segment to shape.
    EXPECT_EQ(AnimationCurve({{0.5f, 3, 1, 1}}).evaluate(-2), 3);
    EXPECT_EQ(AnimationCurve({{0.5f, 3, 1, 1}}).evaluate(9), 3);
}

}  // namespace
}  // namespace engine
