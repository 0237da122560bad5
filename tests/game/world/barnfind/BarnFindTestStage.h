#pragma once

// The world test stage with barn-find trucks made from the shipped template and tree, on a small
// traffic graph joining the two traffic spawn points of the test scene, the barn-find spot and the
// tutorial start point. The stage's barn-find manager adds its first offer as the stage starts, so a
// truck is on its way from the first step.

#include "game/model/places/BarnFindAD.h"
#include "game/rules/barnfind/AddBarnFindHandler.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/barnfind/UpdateBarnFindHandler.h"
#include "game/world/barnfind/BarnFindBehavior.h"
#include "game/world/input/GameLayers.h"
#include "game/world/managers/BarnFindManager.h"
#include "tests/game/world/support/WorldTestStage.h"

#include "engine/content/ContentNode.h"
#include "engine/content/Template.h"
#include "engine/core/Layers.h"
#include "engine/nav/WaypointGraph.h"
#include "engine/nav/WaypointGraphComponent.h"
#include "engine/physics/PhysicsComponentTypes.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace App::Tests {

class BarnFindTestStage : public WorldTestStage {
public:
    // No customer parking: customers stay away, so a vehicle in the yard draws nobody.
    static RulesSceneLayout NoCustomers() {
        RulesSceneLayout layout;
        layout.CoreParkingSpots = 0;
        layout.PartsShopParkingSpots = 0;
        return layout;
    }

    explicit BarnFindTestStage(RulesSceneLayout layout = NoCustomers())
        : WorldTestStage(layout, {"trees/BarnFind.json"}) {
        // The truck's template lies on a game layer and carries a collider.
        GameLayers::Register(_layers);
        engine::physics::RegisterPhysicsComponents(Content.Components);
        const auto file =
            engine::content::ContentNode::Load(WorldSourceRoot() / "content/templates/BarnFind.json");
        Content.Templates.BarnFind = engine::content::Template::FromContent(
            file.Get("root"), {Content.Components, _layers, &Content.Assets});
        LayTrafficRoad();
    }

    BarnFind::BarnFindState& Finds() { return Get<BarnFind::BarnFindState>(); }
    BarnFindBehavior::Pool& TruckPool() { return Get<BarnFindBehavior::Pool>(); }

    // The truck of that offer; null when none carries it.
    BarnFindBehavior* TruckOf(const std::shared_ptr<AppData::Entities::BarnFindAD>& offer) {
        for (BarnFindBehavior* truck : Get<BarnFind::BarnFindManager>().Trucks()) {
            if (truck->BarnFind == offer) {
                return truck;
            }
        }
        return nullptr;
    }
    // The offer the manager brought when the stage started.
    std::shared_ptr<AppData::Entities::BarnFindAD> FirstOffer() {
        if (Finds().BarnFinds.Empty()) {
            throw std::logic_error("the stage brought no barn find");
        }
        return Finds().BarnFinds[0];
    }
    std::shared_ptr<AppData::Entities::BarnFindAD> AddOffer() {
        return Send(BarnFind::Commands::AddBarnFindHandler::AddBarnFindCommand{});
    }
    std::shared_ptr<AppData::Entities::BarnFindAD>
    Answer(const std::shared_ptr<AppData::Entities::BarnFindAD>& offer,
           AppData::Entities::BarnFindType state) {
        return Send(BarnFind::Commands::UpdateBarnFindHandler::UpdateBarnFindCommand(offer->Id, state));
    }
    // Steps until the offer's truck has arrived and opened it.
    bool DriveIn(const std::shared_ptr<AppData::Entities::BarnFindAD>& offer) {
        return StepsUntil([&] { return offer->State.Value() == AppData::Entities::BarnFindType::Available; });
    }
    // Steps until the offer is gone (its truck has driven off and been taken back).
    bool DriveOff(const std::shared_ptr<AppData::Entities::BarnFindAD>& offer) {
        return StepsUntil([&] { return !Finds().BarnFinds.Contains(offer); });
    }

    static constexpr glm::vec3 West{-60.0f, 0.0f, 40.0f};
    static constexpr glm::vec3 East{60.0f, 0.0f, 40.0f};

private:
    engine::core::Layers _layers;

    void LayTrafficRoad() {
        engine::nav::WaypointGraph road;
        const std::int32_t west = road.AddNode(West);
        const std::int32_t east = road.AddNode(East);
        const std::int32_t junction = road.AddNode({0.0f, 0.0f, 40.0f});
        const std::int32_t yard = road.AddNode({0.0f, 0.0f, 80.0f});
        const std::int32_t tutorial = road.AddNode(BarnFindBehavior::TutorialSpawn);
        road.AddEdge(west, junction);
        road.AddEdge(east, junction);
        road.AddEdge(junction, yard);
        road.AddEdge(east, tutorial);
        auto& roads = Stage().Scene().CreateObject("TrafficRoad");
        roads.SetTag(BarnFindBehavior::GraphTag);
        roads.AddComponent<engine::nav::WaypointGraphComponent>().SetGraph(std::move(road));
    }
};

} // namespace App::Tests
