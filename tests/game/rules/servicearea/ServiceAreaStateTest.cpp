/*
 * Checks how the service area's state is built from a scene, a save and the fleet's upgrades, and
 * how its progress and statistic follow later changes. A test first describes the scene's crushers
 * and the saved levels, then calls Build, which makes the state from them, so that set-up has to
 * come before Build. The machines in service are compared by name, and the logger's lines are
 * compared whole, so an extra warning fails a test too.
 */
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/TowTruck.h"
#include "game/shared/Exceptions.h"
#include "tests/game/rules/servicearea/FleetTestStage.h"

#include <gtest/gtest.h>

namespace App::ServiceArea::Tests {
namespace {

// A template, because the state's reactive lists and the plain lists of waiting machines are
// different types. The order is kept, so a comparison of names also checks the order of the
// machines.
template <class T>
std::vector<std::string> NamesOf(const T& machines) {
    std::vector<std::string> names;
    for (const auto& machine : machines) {
        names.push_back(machine->Name);
    }
    return names;
}

using Names = std::vector<std::string>;

TEST(ServiceAreaStateTest, ANewStageStartsWithTheFirstSceneCrusherForFreeAndNothingElse) {
    FleetTestStage stage;
    stage.Build();
    const auto& state = *stage.State;

    EXPECT_EQ(NamesOf(state.CrushersRx), Names{"Crusher1"});
    EXPECT_EQ(NamesOf(state.Crushers()), Names{"Crusher1"});
    // The free crusher leaves the scene's own list, so it cannot be added a second time.
    EXPECT_EQ(NamesOf(state.AvailableCrushers), Names{"Crusher2"});
    EXPECT_EQ(NamesOf(stage.Scene.Crushers), Names{"Crusher2"});
    EXPECT_EQ(stage.Upgrade("Crusher1").CurrentLevel().Value(), 0);
    EXPECT_TRUE(state.ForkLifts.Empty());
    EXPECT_TRUE(state.TowTrucks.Empty());
    EXPECT_FLOAT_EQ(state.UpgradeProgress().Value(), 0.0f);
    EXPECT_FLOAT_EQ(state.VehiclesProcessed(), 0.0f);
    EXPECT_EQ(state.ServiceAreaParkingSpots.Count(), 3);
    EXPECT_TRUE(stage.StateLogger.Lines.empty());
}

TEST(ServiceAreaStateTest, SavedFleetUpgradesPutTheirMachinesIntoServiceBeforeAnyAgent) {
    FleetTestStage stage;
    stage.Saved("YardCapacity", 1);
    stage.Saved("Forklift2", 2);
    stage.Saved("TowTruck1", 1);
    stage.Saved("Crusher2", 1);
    stage.Build();
    const auto& state = *stage.State;

    EXPECT_EQ(NamesOf(state.ForkLifts), Names{"Forklift2"});
    EXPECT_EQ(NamesOf(state.TowTrucks), Names{"TowTruck1"});
    // A saved crusher means no free one; the saved crusher also stays in the scene's list.
    EXPECT_EQ(NamesOf(state.CrushersRx), Names{"Crusher2"});
    EXPECT_EQ(NamesOf(state.AvailableCrushers), (Names{"Crusher1", "Crusher2"}));
    EXPECT_EQ(stage.Upgrade("Forklift2").CurrentLevel().Value(), 2);
    // Each saved upgrade is refreshed, so its price is that of its next level.
    EXPECT_FLOAT_EQ(stage.Upgrade("Forklift2").UpgradeCost(), stage.Upgrade("Forklift2").PriceOf(3));
    EXPECT_FLOAT_EQ(stage.Upgrade("YardCapacity").UpgradeCost(), stage.Upgrade("YardCapacity").PriceOf(2));
}

TEST(ServiceAreaStateTest, ADamagedSaveNeitherStopsTheStageNorDuplicatesMachines) {
    FleetTestStage stage;
    stage.Saved("Forklift1", 1);
    // The repeated record has to be dropped quietly: the log below holds one line, and that one is
    // about the retired forklift.
    stage.Saved("Forklift1", 1);
    stage.Saved("ForkliftRetired", 3);
    stage.Build();

    EXPECT_EQ(NamesOf(stage.State->ForkLifts), Names{"Forklift1"});
    EXPECT_EQ(stage.StateLogger.Lines,
              Names{"W ServiceAreaState: saved upgrade ForkliftRetired is not one of the stage's upgrades"});
}

TEST(ServiceAreaStateTest, ASavedCrusherWithoutItsSceneCrusherIsSkippedAndTheFreeOneGiven) {
    FleetTestStage stage;
    // The save names a crusher that this scene lacks, so after skipping it no crusher is in
    // service and the rule for the free one applies.
    stage.SceneCrushers = {"Crusher1"};
    stage.Saved("Crusher2", 1);
    stage.Build();

    EXPECT_EQ(NamesOf(stage.State->CrushersRx), Names{"Crusher1"});
    EXPECT_EQ(stage.StateLogger.Lines, Names{"W ServiceAreaState: the scene has no crusher named Crusher2"});
}

TEST(ServiceAreaStateTest, ASceneWithoutCrushersStopsTheStage) {
    FleetTestStage stage;
    // With neither a saved nor a scene crusher there is nothing to give for free, and building the
    // state throws.
    stage.SceneCrushers = {};
    EXPECT_THROW(stage.Build(), DataFactoryException);
}

TEST(ServiceAreaStateTest, UpgradeProgressIsTheFleetsLevelsOverItsMaximumAndFollowsEveryPurchase) {
    FleetTestStage stage;
    auto& area = *stage.Jobs.Configs.Assets.ServiceArea;
    // One crusher in place of the fixture's own list fixes the fleet's maximum at 18 levels, the
    // divisor in the checks below.
    area.Crushers = {Machine("Crusher1", 3, true)};
    stage.Assign();
    stage.SceneCrushers = {"Crusher1"};
    stage.Saved("Forklift1", 2);
    stage.Saved("TowTruck1", 1);
    // The building's own upgrade is no machine and does not count.
    stage.Saved("ServiceArea", 2);
    stage.Build();

    // Forklift1 gives 2 and TowTruck1 gives 1, so 3 of 18; counting the building's 2 levels would
    // make it 5.
    EXPECT_FLOAT_EQ(stage.State->UpgradeProgress().Value(), 3.0f / 18.0f);
    stage.Jobs.Configs.Buy("Forklift2");
    EXPECT_FLOAT_EQ(stage.State->UpgradeProgress().Value(), 4.0f / 18.0f);
    // Three levels bought at once move the sum from 4 to 7, though this crusher was already in
    // service for free at level 0.
    stage.Jobs.Configs.Buy("Crusher1", 3);
    EXPECT_FLOAT_EQ(stage.State->UpgradeProgress().Value(), 7.0f / 18.0f);
}

TEST(ServiceAreaStateTest, VehiclesProcessedIsTheStatisticFieldsValue) {
    FleetTestStage stage;
    stage.Build();
    auto& state = *stage.State;
    // The setter takes the new total and not a step, so one more vehicle is written as the old
    // value plus one.
    state.SetVehiclesProcessed(state.VehiclesProcessed() + 1.0f);
    state.SetVehiclesProcessed(state.VehiclesProcessed() + 1.0f);
    EXPECT_FLOAT_EQ(state.VehiclesProcessed(), 2.0f);
    EXPECT_FLOAT_EQ(state.VehiclesProcessedDataField().Value.Value(), 2.0f);
    EXPECT_FLOAT_EQ(state.VehiclesProcessedDataField().ValueTotal().Value(), 2.0f);
}

} // namespace
} // namespace App::ServiceArea::Tests
