#include "game/model/layout/TrafficSpawnBehavior.h"
#include "game/rules/traffic/DespawnTrafficHandler.h"
#include "game/rules/traffic/SpawnTrafficHandler.h"
#include "game/rules/traffic/TrafficState.h"
#include "game/world/managers/TrafficManager.h"
#include "game/world/traffic/TrafficVehicle.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/random/IRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace App::Tests {
namespace {

constexpr int StepsPerSecond = 90;

// Draws chosen by the test; every integer range asked for is kept.
class ScriptedRandom final : public engine::random::IRandom {
public:
    int Range(int minInclusive, int maxExclusive) override {
        Ranges.emplace_back(minInclusive, maxExclusive);
        if (Draws.empty()) {
            return minInclusive;
        }
        const int draw = Draws.front();
        Draws.pop_front();
        return draw;
    }
    float Range(float a, float /*b*/) override { return a; }
    float Value() override { return 0.0f; }
    std::size_t Index(std::size_t /*count*/) override { return 0; }

    std::deque<int> Draws;
    std::vector<std::pair<int, int>> Ranges;
};

std::vector<AppData::Entities::ITrafficVehicleView*>& Cars(RulesTestStage& stage) {
    // The main loop, and the traffic manager with it, starts with the stage.
    stage.Get<Managers::TrafficManager>();
    return stage.Get<Traffic::TrafficState>().TrafficVehicles();
}

TEST(TrafficTest, ACarEveryFourSecondsAndEachLeavesWhenItsDriveIsOver) {
    RulesTestStage stage;
    auto& cars = Cars(stage);
    const TickTimer* timer = stage.Get<Managers::TrafficManager>().SpawnTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Name(), "Traffic Spawn Timer");
    EXPECT_TRUE(timer->Loop());
    auto& pool = stage.Get<TrafficVehicle::Pool>();

    // The road's two ends are 120 apart: at the follower's 10 units a second every drive ends just
    // before 12 s, so a car spawned at t has left by t + 12, when the next one comes.
    struct Check {
        int Second;
        std::size_t Cars;
    };
    const Check checks[] = {{3, 0}, {4, 1}, {8, 2}, {12, 3}, {13, 3}, {15, 3}, {16, 3}, {40, 3}, {120, 3}};
    int now = 0;
    for (const Check& check : checks) {
        for (; now < check.Second; ++now) {
            stage.RunSteps(StepsPerSecond);
            // A car whose drive ended in a step has left in that step.
            for (const AppData::Entities::ITrafficVehicleView* view : cars) {
                const auto* car = static_cast<const TrafficVehicle*>(view);
                ASSERT_TRUE(car->IsAlive()) << "second " << now;
            }
        }
        EXPECT_EQ(cars.size(), check.Cars) << "second " << check.Second;
        EXPECT_EQ(pool.NumActive(), cars.size()) << "second " << check.Second;
    }
    // Thirty cars came and went on a handful of views.
    EXPECT_LE(pool.NumTotal(), 4u);
}

TEST(TrafficTest, SpawnPicksAnyPointUniformlyAndDrivesToAnother) {
    ScriptedRandom random;
    RulesTestStage stage;
    stage.Random = &random;
    auto& cars = Cars(stage);
    const auto& points = stage.Get<Traffic::TrafficState>().SpawnPoints();
    ASSERT_EQ(points.size(), 2u);

    for (int spawnAt : {1, 0}) {
        // The spawn point first, then the car's pick among the other points.
        random.Draws = {spawnAt, 0};
        random.Ranges.clear();
        EXPECT_TRUE(stage.Send(Traffic::Commands::SpawnTrafficHandler::SpawnTrafficCommand{}));
        ASSERT_FALSE(random.Ranges.empty());
        EXPECT_EQ(random.Ranges.front(), std::make_pair(0, 2));
        auto* car = static_cast<TrafficVehicle*>(cars.back());
        EXPECT_EQ(car->GetTransform().Position(), points[static_cast<std::size_t>(spawnAt)]);
        EXPECT_EQ(car->Destination(), points[static_cast<std::size_t>(1 - spawnAt)]);
    }
    EXPECT_EQ(cars.size(), 2u);

    auto* leaving = static_cast<TrafficVehicle*>(cars.front());
    EXPECT_TRUE(stage.Send(Traffic::Commands::DespawnTrafficHandler::DespawnTrafficCommand(leaving)));
    EXPECT_EQ(cars.size(), 1u);
    EXPECT_FALSE(stage.Get<TrafficVehicle::Pool>().IsActive(*leaving));
}

class TooFewSpawnPointsTest : public ::testing::TestWithParam<int> {};

TEST_P(TooFewSpawnPointsTest, StageRunsWithoutTraffic) {
    RulesTestStage stage;
    const int points = GetParam();
    stage.Extra = [&stage, points](engine::di::Container& container) {
        auto markers = std::make_unique<std::vector<TrafficSpawnBehavior*>>();
        for (int i = 0; i < points; ++i) {
            markers->push_back(&stage.Scene().CreateObject("LoneSpawn").AddComponent<TrafficSpawnBehavior>());
        }
        container.Bind<std::vector<TrafficSpawnBehavior*>>()
            .FromInstance(std::move(markers))
            .WhenInjectedInto<Traffic::TrafficState>();
    };
    auto& cars = Cars(stage);
    ASSERT_EQ(stage.Get<Traffic::TrafficState>().SpawnPoints().size(), static_cast<std::size_t>(points));
    EXPECT_EQ(stage.Get<Managers::TrafficManager>().SpawnTimer(), nullptr);
    EXPECT_TRUE(stage.Logged(Managers::TrafficManager::NoRoad));

    stage.RunSteps(20 * StepsPerSecond);
    EXPECT_TRUE(cars.empty());
    // Sent by anyone else, the spawn is refused, with one warning however often it is asked.
    EXPECT_FALSE(stage.Send(Traffic::Commands::SpawnTrafficHandler::SpawnTrafficCommand{}));
    EXPECT_FALSE(stage.Send(Traffic::Commands::SpawnTrafficHandler::SpawnTrafficCommand{}));
    EXPECT_TRUE(cars.empty());
    int refusals = 0;
    for (const auto& line : stage.Logs().Lines(engine::io::LogChannel::Warning)) {
        refusals += line.find(Traffic::Commands::SpawnTrafficHandler::TooFewSpawnPoints) != std::string::npos;
    }
    EXPECT_EQ(refusals, 1);
}

INSTANTIATE_TEST_SUITE_P(Points, TooFewSpawnPointsTest, ::testing::Values(0, 1));

} // namespace
} // namespace App::Tests
