/*
 * Checks the easing functions, which map progress between 0 and 1 to a blend factor, and their
 * lookup by name. One test takes each listed ease through both ends and back from its name, and a
 * table pins inner values where the curves differ. The others cover progress outside the unit
 * range and names that differ in case or match nothing.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The loop below sees just what is listed here, so a new ease has to be added by hand to be
// covered.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,   Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,  Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,   Ease::InOutCirc,    Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,   Ease::InOutBack,    Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryEaseRunsFromZeroToOneAndIsFoundByItsName) {
    for (Ease e : kAll) {
        std::string name(easeName(e));
        SCOPED_TRACE(name);
        EXPECT_NEAR(easeValue(e, 0), 0, 1e-6);
        EXPECT_NEAR(easeValue(e, 1), 1, 1e-6);
        // The lookup returns an optional, and an empty one compares unequal to an ease, so this
        // also proves the name was found.
        EXPECT_EQ(easeFromName(name), e);
    }
}

// InOutQuad at 0.25 is 2 * 0.25² = 0.125. The In and Out forms mirror each other, so InBounce at
// 0.5 is 1 - 0.765625 = 0.234375.
TEST(Ease, ValuesInsideTheCurve) {
    struct Row {
        Ease ease;
        float t;
        float expected;
    } rows[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.1f, -0.0375186f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(easeName(r.ease)) + " at " + std::to_string(r.t));
        EXPECT_NEAR(easeValue(r.ease, r.t), r.expected, 1e-5);
    }
}

TEST(Ease, ProgressOutsideTheUnitRangeIsClamped) {
    EXPECT_FLOAT_EQ(easeValue(Ease::OutBack, -0.5f), 0);
    // Without the clamp the square of 2 would give 4.
    EXPECT_FLOAT_EQ(easeValue(Ease::InQuad, 2.0f), 1);
}

TEST(Ease, NamesIgnoreCaseAndUnknownNamesAreEmpty) {
    EXPECT_EQ(easeFromName("inoutback"), Ease::InOutBack);
    EXPECT_EQ(easeFromName("OUTQUAD"), Ease::OutQuad);
    // A known name with more letters after it is no match: the whole name has to agree.
    EXPECT_FALSE(easeFromName("OutQuadratic").has_value());
    EXPECT_FALSE(easeFromName("").has_value());
}

}  // namespace
}  // namespace engine
