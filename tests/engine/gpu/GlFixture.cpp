/*
 * Compares two colours channel by channel and, on a mismatch, reports both colours and the
 * tolerance.
 */
#include "GlFixture.h"

namespace engine::gpu::testing {

::testing::AssertionResult Near(const glm::ivec4& actual, const glm::ivec4& expected, int tolerance) {
    // Signed channels keep the subtraction from wrapping. The limit is inclusive: with tolerance
    // 6, 249 against 255 passes and 248 fails.
    const glm::ivec4 difference = glm::abs(actual - expected);
    if (difference.x <= tolerance && difference.y <= tolerance && difference.z <= tolerance &&
        difference.w <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
           << ") is not within " << tolerance << " of (" << expected.x << ", " << expected.y << ", "
           << expected.z << ", " << expected.w << ")";
}

} // namespace engine::gpu::testing
