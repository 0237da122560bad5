/*
 * Checks the arithmetic of upgrade curves in both directions, without a stage or a container.
 * CalcProperty turns a level into a value, from a start and an end or from a custom list.
 * GetUpgradeLevelByValue goes back from an item's index to the level at which that item opens. Log
 * output is captured where a lookup outside the custom list is expected to report itself.
 */
#include "game/model/upgrades/UpgradeCurve.h"

#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/UpgradePropertySO.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

namespace AppData::Upgrades::Tests {
namespace {

using engine::io::LogChannel;

TEST(UpgradeCurveTest, ValuesFollowTheirShape) {
    struct Case {
        UpgradeCurveType Curve;
        std::int32_t Level;
        float Expected;
    };
    // 0 to 100 over 4 levels.
    const Case cases[] = {
        {UpgradeCurveType::Linear, 0, 0.0f},
        {UpgradeCurveType::Linear, 1, 25.0f},
        {UpgradeCurveType::Linear, 4, 100.0f},
        {UpgradeCurveType::Linear, 6, 100.0f}, // clamped
        {UpgradeCurveType::EaseInCubic, 2, 12.5f},
        {UpgradeCurveType::EaseInCubic, 4, 100.0f},
        {UpgradeCurveType::EaseInCubic, 6, 337.5f}, // not clamped
        {UpgradeCurveType::EaseInOutSine, 1, 14.6447f},
        {UpgradeCurveType::EaseInOutSine, 2, 50.0f},
        {UpgradeCurveType::EaseInOutSine, 4, 100.0f},
    };
    // The shapes work on t = level / 4. Cubic at level 2 is 0.5 cubed, or 12.5 of 100, and at
    // level 6 it is 1.5 cubed, or 337.5. The sine shape is (1 - cos(pi * t)) / 2, which gives
    // 14.6447 at t = 0.25.
    for (const auto& c : cases) {
        EXPECT_NEAR(EntityProperty::CalcProperty(0.0f, 100.0f, c.Level, 4, c.Curve, nullptr), c.Expected,
                    1e-3f)
            << static_cast<int>(c.Curve) << " level " << c.Level;
    }
}

TEST(UpgradeCurveTest, CustomCurveReadsItsEntriesAndNeverThrows) {
    const std::vector<std::int32_t> entries{2, 4, 6};
    for (std::int32_t level = 0; level < 3; ++level) {
        // Start, end and level count are deliberately out of step with the list: a custom curve
        // reads only the entry at the level.
        EXPECT_EQ(EntityProperty::CalcProperty(99.0f, 99.0f, level, 7, UpgradeCurveType::Custom, &entries),
                  static_cast<float>(entries[level]));
    }
    EXPECT_EQ(EntityProperty::CalcProperty(1.0f, 2.0f, 1, 2, UpgradeCurveType::Custom, nullptr), 0.0f);

    // Capture starts after the call without a list, so the one error counted belongs to the call
    // below. Level 3 is past the last index, 2, and gets the last entry, 6.
    engine::io::ScopedLogCapture log;
    EXPECT_EQ(EntityProperty::CalcProperty(0.0f, 0.0f, 3, 2, UpgradeCurveType::Custom, &entries), 6.0f);
    EXPECT_EQ(log.Lines(LogChannel::Error).size(), 1u);
}

TEST(UpgradeCurveTest, UnknownCurveIsRefused) {
    EXPECT_THROW(EntityProperty::CalcProperty(0.0f, 1.0f, 1, 2, static_cast<UpgradeCurveType>(9), nullptr),
                 std::out_of_range);
}

TEST(UpgradeCurveTest, ReverseLookupGivesTheLevelAnItemOpensAt) {
    UpgradePropertySO custom;
    custom.DisplayName = "Spots";
    custom.Curve = UpgradeCurveType::Custom;
    custom.Levels = 2;
    custom.CustomCurve = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{2, 4, 6});

    UpgradePropertySO linear; // 2 to 10 items over 4 levels: 2, 4, 6, 8, 10
    linear.Curve = UpgradeCurveType::Linear;
    linear.Levels = 4;
    linear.StartValue = 2.0f;
    linear.EndValue = 10.0f;

    UpgradePropertySO eased; // 0 to 8 items, ease-in cubic over 2 levels: 0, 1, 8
    eased.Curve = UpgradeCurveType::EaseInCubic;
    eased.Levels = 2;
    eased.EndValue = 8.0f;

    UpgradePropertySO none; // ends at 0: nothing ever opens, and nothing divides by zero
    none.Curve = UpgradeCurveType::Linear;
    none.Levels = 3;

    struct Case {
        const UpgradePropertySO* Property;
        float Item;
        std::int32_t Level;
    };
    // Items count from 0, so an item opens at the first level whose value is greater than its
    // index. Linear item 7 needs a value above 7 and gets level 3, which holds 8. An item that no
    // level reaches gets Levels + 1: linear item 10 gives 5, and the property that ends at 0 gives
    // 4.
    const Case cases[] = {
        {&custom, 0.0f, 0},  {&custom, 1.0f, 0}, {&custom, 2.0f, 1}, {&custom, 5.0f, 2},
        {&custom, 6.0f, 3}, // beyond the last level: never opens
        {&custom, 2.5f, 1}, // rounds half to even
        {&linear, 1.0f, 0},  {&linear, 2.0f, 1}, {&linear, 7.0f, 3}, {&linear, 9.0f, 4},
        {&linear, 10.0f, 5}, {&eased, 0.0f, 1},  {&eased, 1.0f, 2},  {&eased, 7.0f, 2},
        {&eased, 8.0f, 3},   {&none, 0.0f, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Property->GetUpgradeLevelByValue(c.Item), c.Level) << "item " << c.Item;
    }
}

TEST(UpgradeCurveTest, ReverseLookupWarnsAboutAnItemTheCustomCurveNeverHolds) {
    UpgradePropertySO custom;
    custom.DisplayName = "Spots";
    custom.Curve = UpgradeCurveType::Custom;
    custom.Levels = 2;
    custom.CustomCurve = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{2, 4, 6});
    engine::io::ScopedLogCapture log;
    custom.GetUpgradeLevelByValue(6.0f);
    // The text is compared exactly, spaces included, so a new wording in the lookup has to be
    // repeated here. The 6 before "values" equals the last entry; the list has three entries.
    EXPECT_EQ(
        log.Lines(LogChannel::Warning),
        std::vector<std::string>{"tried to get custom curve value for index 6 that does not existfor upgrade "
                                 "property Spots with 6 values "});
}

} // namespace
} // namespace AppData::Upgrades::Tests
