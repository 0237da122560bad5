/*
 * Checks the registry of a stage's upgrades: overall progress and stars, lookups by asset and by
 * name, and requirements between upgrades. Assets, saved levels and rules go into the context
 * first, because the first call to Registry builds everything from them. After that, purchases are
 * played by raising a level and telling the registry, which refreshes the upgrade, its dependants
 * and the stage progress.
 */
#include "UpgradeTestSupport.h"
#include "game/shared/Exceptions.h"

namespace AppData::Upgrades::Tests {
namespace {

class UpgradeStateTest : public ::testing::Test {
protected:
    std::shared_ptr<UpgradeSO> Add(const std::string& name, std::int32_t levels, std::int32_t saved = 0) {
        auto asset = MakeUpgrade(name, levels);
        context.Stage.Upgrades.push_back(asset);
        // With a saved level of 0 no record is written, so the upgrade starts like one that was
        // never bought.
        if (saved > 0) {
            context.Stage.Record.Upgrades.push_back({saved, name});
        }
        return asset;
    }
    void UpdateAll() {
        for (const auto& upgrade : context.Registry().Upgrades()) {
            upgrade->Update();
        }
    }
    // What the completion rule does after payment.
    void Buy(const std::string& name) {
        auto& upgrade = context.Upgrade(name);
        // The level must rise first, since UpdateUpgrade works from the level it finds.
        upgrade.IncreaseLevel();
        context.Registry().UpdateUpgrade(upgrade);
    }
    UpgradeContext context;
};

TEST_F(UpgradeStateTest, ProgressAndStarsFromTheLevelsBought) {
    struct Case {
        std::int32_t Bought;
        float Progress;
        std::int32_t Stars;
    };
    // Ten levels in all; halves of a star go to the even count.
    const Case cases[] = {{0, 0.0f, 0}, {1, 0.1f, 0}, {5, 0.5f, 2}, {9, 0.9f, 4}, {10, 1.0f, 5}};
    for (const auto& c : cases) {
        UpgradeContext fresh;
        auto asset = MakeUpgrade("Fence", 4);
        auto gate = MakeUpgrade("Gate", 6);
        fresh.Stage.Upgrades = {asset, gate};
        // The first four levels go to Fence and the rest to Gate, so 9 bought means 4 and 5. A
        // registry is built once per context, hence a new context for each case.
        fresh.Stage.Record.Upgrades = {{std::min(c.Bought, 4), "Fence"}, {std::max(c.Bought - 4, 0), "Gate"}};
        auto& registry = fresh.Registry();
        EXPECT_EQ(registry.UpgradeLevelsTotal(), 10);
        EXPECT_FLOAT_EQ(registry.StageProgressRx.Value(), c.Progress) << c.Bought;
        EXPECT_EQ(registry.StageStarsRx.Value(), c.Stars) << c.Bought;
    }
}

TEST_F(UpgradeStateTest, ProgressOnlyRisesAndIsNotSetAgainWhenUnchanged) {
    Add("Fence", 2, 2);
    Add("Gate", 2);
    auto& registry = context.Registry();
    int changes = 0;
    auto subscription = registry.StageProgressRx.Subscribe([&](float) { ++changes; });
    // Subscribing has already counted once for the current progress of 2 / 4. This purchase leaves
    // it there, so observers hear nothing; the one for Gate makes it 3 / 4.
    Buy("Fence"); // already at the top
    EXPECT_EQ(changes, 1);
    Buy("Gate");
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(registry.StageProgressRx.Value(), 0.75f);
}

TEST_F(UpgradeStateTest, HandsOutTheUpgradesOwnLiveObjects) {
    auto fence = Add("Fence", 4);
    auto capacity = MakeProperty("Capacity", DisplayValueFormat::Number, 2.0f, 10.0f);
    fence->Properties = {capacity};
    auto& registry = context.Registry();
    UpdateAll();
    const auto* level = registry.GetLevel(fence.get());
    const auto& byAsset = registry.GetUpgradeProperty(*fence, *capacity);
    const auto& byName = registry.GetUpgradeProperty(context.Upgrade("Fence"), "Capacity");
    // Addresses are compared: both lookups must return the upgrade's own value, so that an
    // observer attached once sees later purchases.
    EXPECT_EQ(&byAsset, &byName);
    EXPECT_EQ(&byAsset, context.Upgrade("Fence").FindPropertyValue("Capacity"));
    std::vector<float> seen;
    auto subscription = byAsset.Subscribe([&](float value) { seen.push_back(value); });
    Buy("Fence");
    EXPECT_EQ(level->Value(), 1);
    // The first entry is the value at the time of subscribing, the second that of level 1 of 4 on
    // 2 to 10.
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 4.0f}));
    EXPECT_EQ(registry.GetLevel(nullptr), nullptr);
    auto stranger = MakeUpgrade("Stranger", 1);
    EXPECT_THROW(registry.GetLevel(stranger.get()), std::out_of_range);
    // "Cap" is only the beginning of "Capacity"; the lookup needs the full name.
    EXPECT_THROW(registry.GetUpgradeProperty(*fence, *MakeProperty("Cap", DisplayValueFormat::Number, 0, 1)),
                 std::out_of_range);
}

TEST_F(UpgradeStateTest, TwoUpgradesWithOneNameAreRefused) {
    Add("Fence", 2);
    Add("Fence", 3);
    EXPECT_THROW(context.Registry(), App::DataFactoryException);
}

TEST_F(UpgradeStateTest, RequirementBlocksOnlyThePurchaseThatReachesItsLevel) {
    auto gate = Add("Gate", 5, 2);
    auto fence = Add("Fence", 4);
    // Fence needs Gate at 3 to reach level 2. At level 0 its next level is 1, so the rule does not
    // apply yet; after one purchase the next level is 2 and Gate, at 2, blocks it.
    context.Require(gate, 3, {fence}, 2);
    UpdateAll();
    auto& dependant = context.Upgrade("Fence");
    EXPECT_EQ(dependant.DependencyError(), "");
    EXPECT_TRUE(dependant.IsSelectable());

    Buy("Fence");
    EXPECT_EQ(dependant.DependencyError(), "Gate 3 Required");
    EXPECT_FALSE(dependant.IsSelectable());

    Buy("Gate"); // the parent's refresh reaches its dependants
    EXPECT_EQ(dependant.DependencyError(), "");
    EXPECT_TRUE(dependant.IsSelectable());
}

TEST_F(UpgradeStateTest, UnmetRequirementsJoinAndAnUnknownParentStaysUnmet) {
    auto gate = Add("Gate", 5);
    auto fence = Add("Fence", 4);
    auto absent = MakeUpgrade("Tower", 3); // not in the stage
    // Both rules guard level 1, the next level of a new Fence, so both are unmet at once. Their
    // texts are joined with a space in the order the rules were attached.
    context.Require(gate, 3, {fence}, 1);
    context.Require(absent, 1, {fence}, 1);
    UpdateAll();
    EXPECT_EQ(context.Upgrade("Fence").DependencyError(), "Gate 3 Required Tower 1 Required");
    EXPECT_EQ(context.Upgrade("Fence").DependencyErrors().size(), 2u);
    EXPECT_EQ(context.Logger.Lines.back(),
              "E EntityUpgrade: Fence requires upgrade Tower, which the stage does not have");
}

} // namespace
} // namespace AppData::Upgrades::Tests
