#include "game/model/upgrades/UpgradeState.h"
#include "tests/game/model/upgrades/UpgradeTestSupport.h"

namespace AppData::Upgrades::Tests {
namespace {

// A requirement can name a dependant that the stage does not have (content of another stage); the
// purchase of its parent still refreshes every dependant it does have.
TEST(UpgradeRegistryTest, ADependantTheStageDoesNotHaveIsLoggedAndSkipped) {
    UpgradeContext context;
    auto gate = MakeUpgrade("Gate", 5);
    auto fence = MakeUpgrade("Fence", 4);
    auto tower = MakeUpgrade("Tower", 3); // not in the stage
    context.Stage.Upgrades = {gate, fence};
    context.Stage.Record.Upgrades = {{1, "Fence"}};
    context.Require(gate, 1, {tower, fence}, 2);
    auto& registry = context.Registry();
    for (const auto& upgrade : registry.Upgrades()) {
        upgrade->Update();
    }
    auto& parent = context.Upgrade("Gate");
    auto& dependant = context.Upgrade("Fence");
    ASSERT_EQ(dependant.DependencyError(), "Gate 1 Required");

    parent.IncreaseLevel();
    EXPECT_NO_THROW(registry.UpdateUpgrade(parent));
    EXPECT_EQ(dependant.DependencyError(), "");
    EXPECT_EQ(context.Logger.Lines.back(),
              "E UpgradeState: Gate names dependant Tower, which the stage does not have");
    EXPECT_FLOAT_EQ(registry.StageProgressRx.Value(), 2.0f / 9.0f);
}

} // namespace
} // namespace AppData::Upgrades::Tests
