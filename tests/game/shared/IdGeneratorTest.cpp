/*
 * Checks that each new id is the last one plus one, whether that one was generated or set from a
 * save.
 */
#include "game/shared/IdGenerator.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace App {
namespace {

TEST(IdGeneratorTest, CountsUpFromOneOrFromTheSavedId) {
    IdGenerator ids;
    EXPECT_EQ(ids.GenerateId(), 1);
    EXPECT_EQ(ids.GenerateId(), 2);
    ids.SetId(41);
    EXPECT_EQ(ids.GenerateId(), 42);
    EXPECT_EQ(ids.GenerateId(), 43);
}

TEST(IdGeneratorTest, IgnoresANegativeSavedIdWithAWarning) {
    engine::io::ScopedLogCapture capture;
    IdGenerator ids;
    ids.SetId(7);
    // The negative id is dropped and 7 stays in force, so the next id is 8.
    ids.SetId(-5);
    EXPECT_EQ(ids.GenerateId(), 8);
    EXPECT_TRUE(capture.Contains(engine::io::LogChannel::Warning, "-5"));
}

TEST(IdGeneratorTest, RefusesToWrapAroundAtTheLargestId) {
    IdGenerator ids;
    // One below the maximum: the first call may still hand out the largest id, and only the one
    // after it throws.
    ids.SetId(std::numeric_limits<std::int64_t>::max() - 1);
    EXPECT_EQ(ids.GenerateId(), std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(ids.GenerateId(), std::overflow_error);
}

} // namespace
} // namespace App
