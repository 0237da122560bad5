/*
 * Checks each listed easing curve at both ends, halfway and outside its range, then the symmetry
 * of the in-out curves. The first test runs once for each curve and expected halfway value in the
 * list below it.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine::tween {
namespace {

struct EaseCase {
    Ease Kind;
    float AtHalf;
};

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesTheMiddleValue) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.Kind, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.Kind, 0.5f), c.AtHalf, 1e-5f);
    EXPECT_NEAR(Evaluate(c.Kind, 1.0f), 1.0f, 1e-6f);
    // Progress outside 0..1 is held at the ends.
    EXPECT_NEAR(Evaluate(c.Kind, -3.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.Kind, 7.0f), 1.0f, 1e-6f);
}

// The halfway values follow from the formulas: InQuad is 0.5 squared, InCubic is 0.5 cubed, InSine
// is 1 - cos(45 degrees). OutBack is above 1 here, so progress may be clamped but the result may
// not.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTest,
                         testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.2928932f},
                                         EaseCase{Ease::OutSine, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f},
                                         EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                                         EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                                         EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                                         EaseCase{Ease::OutBack, 1.0876975f},
                                         EaseCase{Ease::OutBounce, 0.765625f}),
                         [](const testing::TestParamInfo<EaseCase>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores.
                             return std::string(EaseName(info.param.Kind));
                         });

TEST(EaseShapeTest, InOutEasesAreSymmetricAroundTheMiddle) {
    // The halfway value of 0.5 cannot tell these three apart from Linear. Mirrored points must add
    // up to 1: InOutQuad gives 0.08 at 0.2 and 0.92 at 0.8.
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic}) {
        SCOPED_TRACE(EaseName(ease));
        for (float t : {0.1f, 0.2f, 0.35f}) {
            EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.0f - t), 1.0f, 1e-5f);
        }
    }
}

} // namespace
} // namespace engine::tween
