/*
 * Checks a statistic that turns changes of one value into a running total, sums over the last
 * minute, and fixed-length histories. A test moves the context's clock with At() and then sets
 * Value; each change is stamped with the time at that moment, so the clock has to move first. The
 * table-driven cases check the sums step by step, while the later tests look at history slots,
 * notifications and memory use.
 */
#include "game/model/progress/StatisticDataField.h"

#include "tests/game/model/progress/ModelTestContext.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace AppData::Entities::Tests {
namespace {

class StatisticDataFieldTest : public ::testing::Test {
protected:
    // The starting value counts towards the total but is not a change, so it adds nothing to the
    // per-minute sums.
    std::unique_ptr<StatisticDataField> Make(float initial) {
        return _context.Resolve<StatisticDataField::Factory>().Create(initial);
    }
    void At(double seconds) { _context.SetRealTime(seconds); }

    ModelTestContext _context;

private:
    // Runs before the test body, so the factory is bound before Make() starts the container.
    void SetUp() override { _context.Unstarted().Bind<StatisticDataField::Factory>().AsSingle(); }
};

TEST_F(StatisticDataFieldTest, StartsWithItsValueAsTotalAndNothingPerMinute) {
    auto field = Make(5.0f);
    EXPECT_EQ(field->Value.Value(), 5.0f);
    EXPECT_EQ(field->ValueTotal().Value(), 5.0f);
    EXPECT_EQ(field->ValuePerMinute().Value(), 0.0f);
    EXPECT_EQ(field->ValueAddedPerMinute().Value(), 0.0f);
    for (const auto* history :
         {&field->ValueHistory(), &field->ValuePerMinuteHistory(), &field->ValueAddedPerMinuteHistory()}) {
        // The histories are full from the start, so readers can index any slot before a change has
        // happened.
        ASSERT_EQ(history->Count(), StatisticDataField::HISTORY_SIZE);
    }
}

// Each step sets Value at a real time and reads the per-minute sums and the total after it.
struct Step {
    double Time;
    float Value;
    float PerMinute;
    float AddedPerMinute;
    float Total;
};

// The steps of a case run in order on one field, so each expected figure includes the effect of
// the steps before it.
struct StatisticCase {
    const char* Name;
    float Initial;
    std::vector<Step> Steps;
};

// The test framework calls this to show a parameter by its name rather than as raw bytes.
void PrintTo(const StatisticCase& c, std::ostream* os) {
    *os << c.Name;
}

class StatisticStepsTest : public StatisticDataFieldTest,
                           public ::testing::WithParamInterface<StatisticCase> {};

TEST_P(StatisticStepsTest, FollowsTheChangesOfTheLastMinute) {
    const auto& param = GetParam();
    // Fixes the time of the starting points before the field is created.
    At(0.0);
    auto field = Make(param.Initial);
    for (const auto& step : param.Steps) {
        At(step.Time);
        field->Value.Set(step.Value);
        SCOPED_TRACE(::testing::Message() << "t=" << step.Time << " value=" << step.Value);
        EXPECT_FLOAT_EQ(field->ValuePerMinute().Value(), step.PerMinute);
        EXPECT_FLOAT_EQ(field->ValueAddedPerMinute().Value(), step.AddedPerMinute);
        EXPECT_FLOAT_EQ(field->ValueTotal().Value(), step.Total);
    }
}

// The sums hold changes, not values. Falling from 10 to 7 gives -3 per minute, adds nothing and
// leaves the total at 10. In the window case the changes are +3 at 0 s, +1 at 59 s and +2 at 100
// s; by then the first is over a minute old, leaving 1 + 2 = 3, while the total stays at 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticStepsTest,
    ::testing::Values(
        StatisticCase{"RisingWithinAMinute",
                      0.0f,
                      {{0.0, 2.0f, 2, 2, 2}, {10.0, 5.0f, 5, 5, 5}, {20.0, 9.0f, 9, 9, 9}}},
        StatisticCase{
            "FallCountsPerMinuteButNotAdded", 10.0f, {{1.0, 10.0f, 0, 0, 10}, {5.0, 7.0f, -3, 0, 10}}},
        StatisticCase{"FallAfterRise", 0.0f, {{0.0, 10.0f, 10, 10, 10}, {30.0, 7.0f, 7, 10, 10}}},
        // The change that opens a new minute counts in it.
        StatisticCase{"ChangeAfterAQuietMinute",
                      0.0f,
                      {{0.0, 1.0f, 1, 1, 1}, {70.0, 5.0f, 4, 4, 5}, {75.0, 6.0f, 5, 5, 6}}},
        StatisticCase{"OldChangesLeaveTheWindow",
                      0.0f,
                      {{0.0, 3.0f, 3, 3, 3}, {59.0, 4.0f, 4, 4, 4}, {100.0, 6.0f, 3, 3, 6}}},
        StatisticCase{"EqualValueIsNoChange", 2.0f, {{5.0, 4.0f, 2, 2, 4}, {6.0, 4.0f, 2, 2, 4}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StatisticDataFieldTest, OnlyTheNewestFiftyChangesCountPerMinute) {
    At(0.0);
    auto field = Make(0.0f);
    for (int i = 1; i <= 60; ++i) {
        // Sixty steps of half a second end at 30 s, so no change is too old. The ten that are
        // missing from the sum of 50 were pushed out of the 50-slot history.
        At(i * 0.5);
        field->Value.Set(static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(field->ValuePerMinute().Value(), 50.0f);
    EXPECT_FLOAT_EQ(field->ValueTotal().Value(), 60.0f);
}

TEST_F(StatisticDataFieldTest, HistoriesShiftInPlaceAndNotifyOnlyTheNewestSlot) {
    At(0.0);
    auto field = Make(0.0f);
    std::vector<int> replaced;
    auto subscription = field->ValueHistory().ObserveReplace().Subscribe(
        [&](const auto& event) { replaced.push_back(event.Index); });
    // Kept to show that the shift moves contents between points: the object in slot 0 is still the
    // same one afterwards.
    const auto* oldest = field->ValueHistory()[0].get();

    At(1.0);
    field->Value.Set(3.0f);
    At(2.0);
    field->Value.Set(1.0f);

    // Two changes give two events, both for the last slot; the 49 slots shifted below it stay
    // silent.
    EXPECT_EQ(replaced, (std::vector<int>{49, 49}));
    EXPECT_EQ(field->ValueHistory()[0].get(), oldest);
    EXPECT_FLOAT_EQ(field->ValueHistory()[48]->Value(), 3.0f);
    EXPECT_DOUBLE_EQ(field->ValueHistory()[48]->Time(), 1.0);
    // This history stores the step from 3 to 1, which is -2, whereas the per-minute history stores
    // the running sum of 1.
    EXPECT_FLOAT_EQ(field->ValueHistory()[49]->Value(), -2.0f);
    EXPECT_FLOAT_EQ(field->ValuePerMinuteHistory()[48]->Value(), 3.0f);
    EXPECT_FLOAT_EQ(field->ValuePerMinuteHistory()[49]->Value(), 1.0f);
}

TEST_F(StatisticDataFieldTest, AddedHistoryWaitsWhileTheValueIsNotPositive) {
    At(0.0);
    auto field = Make(0.0f);
    const auto& added = field->ValueAddedPerMinuteHistory();
    At(1.0);
    // Going from -2 to -1 is a rise of 1, yet the value is still not positive, so the added
    // history takes the new sum without moving its older points.
    field->Value.Set(-2.0f);
    At(2.0);
    field->Value.Set(-1.0f);
    // The newest point is overwritten rather than shifted.
    EXPECT_FLOAT_EQ(added[49]->Value(), 1.0f);
    EXPECT_DOUBLE_EQ(added[49]->Time(), 2.0);
    EXPECT_DOUBLE_EQ(added[48]->Time(), 0.0);
    // The plain value history does shift on the same change, so its previous slot holds the time
    // 1.0.
    EXPECT_DOUBLE_EQ(field->ValueHistory()[48]->Time(), 1.0);

    At(3.0);
    // The value is positive again, so shifting resumes: the point from 2.0 moves to slot 48 and
    // the newest holds 1 + 5 = 6.
    field->Value.Set(4.0f);
    EXPECT_DOUBLE_EQ(added[48]->Time(), 2.0);
    EXPECT_FLOAT_EQ(added[49]->Value(), 6.0f);
}

TEST_F(StatisticDataFieldTest, FeedingAValueAllocatesNothing) {
    At(0.0);
    auto field = Make(0.0f);
    // Kept subscribed so that the cost of notifying an observer is measured too.
    auto watched = field->ValueHistory().ObserveReplace().Subscribe([](const auto&) {});
    field->Value.Set(1.0f);
    // Counting begins after the setup and a first change, so only the repeated updates are
    // measured.
    tests::support::AllocationCounter allocations;
    for (int i = 2; i < 200; ++i) {
        At(i * 0.5);
        // Cycles from -2 to 4 and back, giving rises, drops and values at or below zero. The 198
        // updates pass through the 50 slots several times.
        field->Value.Set(static_cast<float>(i % 7) - 2.0f);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
} // namespace AppData::Entities::Tests
