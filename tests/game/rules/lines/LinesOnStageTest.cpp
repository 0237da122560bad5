/*
 * Runs traffic and cashier lines on the full rules stage, checking that scene markers reach the
 * game state and that a desk queues customers behind its own line start.
 */
#include "game/model/places/Cashier.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/traffic/TrafficState.h"
#include "tests/game/rules/RulesTestStage.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

namespace App::Tests {
namespace {

TEST(LinesOnStageTest, TheRoadHasTheSceneSpawnPoints) {
    RulesTestStage stage;
    auto& traffic = stage.Get<Traffic::TrafficState>();
    EXPECT_EQ(traffic.SpawnPoints(), (std::vector<glm::vec3>{{-60, 0, 40}, {60, 0, 40}}));
    EXPECT_TRUE(traffic.TrafficVehicles().empty());
    // Asking by interface must give the very same object, or its readers would see a second road
    // state.
    EXPECT_EQ(&stage.Get<AppData::Entities::ITrafficSpawnPoints>(), &traffic);
}

TEST(LinesOnStageTest, ADeskQueuesInARowBehindItsLineStart) {
    RulesTestStage stage;
    auto& cashiers = stage.Get<Junkyard::JunkyardState>().Cashiers;
    ASSERT_FALSE(cashiers.Empty());
    AppData::Entities::Cashier& desk = *cashiers[0];

    // The first desk's line start stands at (0, 0, 12), facing +z.
    stage.Container().Tick();
    EXPECT_LT(glm::distance(desk.WorldPositionEndOfLine().Value(), glm::vec3(0, 0, 12)), 1e-4f);
    EXPECT_LT(glm::distance(desk.EnterCustomerLine(5), glm::vec3(0, 0, 12)), 1e-4f);
    EXPECT_LT(glm::distance(desk.EnterCustomerLine(6), glm::vec3(0, 0, 10.5f)), 1e-4f);
    desk.ExitCustomerLine(5);
    // Customer 6 moves from slot 1 to slot 0 and is not asked to enter again.
    EXPECT_EQ(desk.LinePositions().At(6).Position, 0);
    EXPECT_EQ(desk.CustomerLineLength(), 1);
}

} // namespace
} // namespace App::Tests
