#pragma once

// The world test stage with the scrap trucks and traffic cars made from the shipped templates and
// traffic tree, on a small traffic graph: a straight road through the stage's traffic spawn points
// with a side road to the scrap pickup. The spawn points may be chosen per test.

#include "game/model/jobs/ScrapCube.h"
#include "game/model/layout/TrafficSpawnBehavior.h"
#include "game/model/places/ScrapVehicle.h"
#include "game/rules/customers/AddScrapVehicleHandler.h"
#include "game/rules/customers/DeleteScrapVehicleHandler.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/customers/TapScrapVehicleHandler.h"
#include "game/rules/traffic/TrafficState.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "game/world/input/GameLayers.h"
#include "game/world/managers/TrafficManager.h"
#include "game/world/traffic/ScrapVehicleBehavior.h"
#include "game/world/traffic/TrafficVehicle.h"
#include "tests/game/world/support/WorldTestStage.h"

#include "engine/content/ContentNode.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsComponentTypes.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace App::Tests {

class TrafficTestStage : public WorldTestStage {
public:
    // The rules stage's two road ends.
    static std::vector<glm::vec3> TwoRoadEnds() { return {{-60.0f, 0.0f, 40.0f}, {60.0f, 0.0f, 40.0f}}; }

    // `spawnPoints`: the stage's traffic spawn markers, in scene order (none given: the two road ends).
    explicit TrafficTestStage(std::optional<std::vector<glm::vec3>> spawnPoints = std::nullopt)
        : WorldTestStage({}, {"trees/Traffic.json"}) {
        GameLayers::Register(Layers);
        engine::physics::RegisterPhysicsComponents(Content.Components);
        Content.Templates.ScrapVehicle = LoadTemplate("ScrapVehicle");
        Content.Templates.TrafficVehicle = LoadTemplate("TrafficVehicle");
        if (spawnPoints) {
            SetSpawnPoints(*spawnPoints);
        }
        LayTrafficRoad(spawnPoints ? *spawnPoints : TwoRoadEnds());
    }

    std::shared_ptr<engine::content::Template> LoadTemplate(const std::string& name) {
        const auto file =
            engine::content::ContentNode::Load(WorldSourceRoot() / "content/templates" / (name + ".json"));
        return engine::content::Template::FromContent(file.Get("root"),
                                                      {Content.Components, Layers, &Content.Assets});
    }

    Customers::ScrapVehicleState& ScrapTrucks() { return Get<Customers::ScrapVehicleState>(); }
    std::vector<AppData::Entities::ITrafficVehicleView*>& Cars() {
        // The traffic manager starts with the main loop; it ticks the cars.
        Get<Managers::TrafficManager>();
        return Get<Traffic::TrafficState>().TrafficVehicles();
    }
    const std::vector<glm::vec3>& SpawnPoints() { return Get<Traffic::TrafficState>().SpawnPoints(); }
    glm::vec3 Pickup() {
        return Get<SceneComponentSettings>().ScrapPickupComponent->GetTransform().Position();
    }

    // Cubes of these values on the scrap pickup pile.
    void Pile(const std::vector<float>& values) {
        auto& ids = Get<IIdGenerator<std::int64_t>>();
        for (float value : values) {
            auto& cube = Get<ScrapCubeComponent::Pool>().Spawn(
                std::make_shared<AppData::Entities::ScrapCube>(value, ids));
            YardState().ScrapCubesInPickupPile.Add(&cube);
        }
    }
    ScrapVehicleBehavior& CallTruck(std::int64_t id) {
        return static_cast<ScrapVehicleBehavior&>(
            *Send(Customers::Commands::AddScrapVehicleHandler::AddScrapVehicleCommand(
                AppData::Entities::ScrapVehicle{id, 0.0f})));
    }
    bool Tap(ScrapVehicleBehavior& truck) {
        return Send(Customers::Commands::TapScrapVehicleHandler::TapScrapVehicleCommand(&truck));
    }

    engine::core::Layers Layers;

private:
    void SetSpawnPoints(const std::vector<glm::vec3>& points) {
        auto base = Stage().Extra;
        Stage().Extra = [this, base, points](engine::di::Container& stage) {
            base(stage);
            auto markers = std::make_unique<std::vector<TrafficSpawnBehavior*>>();
            for (const glm::vec3& point : points) {
                auto& marker = Stage().Scene().CreateObject("TestTrafficSpawn");
                marker.GetTransform().SetPosition(point);
                markers->push_back(&marker.AddComponent<TrafficSpawnBehavior>());
            }
            stage.Bind<std::vector<TrafficSpawnBehavior*>>()
                .FromInstance(std::move(markers))
                .WhenInjectedInto<Traffic::TrafficState>();
        };
    }

    // A road along z = 40 through every spawn point's x, a crossing at the origin's x and a side road
    // from there to the pickup of the rules stage's layout (0, 0, 50).
    void LayTrafficRoad(const std::vector<glm::vec3>& points) {
        engine::nav::WaypointGraph road;
        const std::int32_t crossing = road.AddNode({0.0f, 0.0f, 40.0f});
        const std::int32_t pickup = road.AddNode({0.0f, 0.0f, 50.0f});
        road.AddEdge(crossing, pickup);
        for (const glm::vec3& point : points) {
            road.AddEdge(crossing, road.AddNode(point));
        }
        auto& graph = Stage().Scene().CreateObject("TrafficRoad");
        graph.SetTag(TrafficVehicle::GraphTag);
        graph.AddComponent<engine::nav::WaypointGraphComponent>().SetGraph(std::move(road));
    }
};

} // namespace App::Tests
