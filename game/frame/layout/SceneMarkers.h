#pragma once

// The plain marker components the stage layout puts on the scene's place objects. The agents and rules
// that work at these places find them through SceneComponentSettings.

#include "game/model/jobs/IJobSources.h"
#include "game/model/places/ServiceAreaParking.h"
#include "game/model/places/YardSpot.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class JunkVehicle;
}
namespace engine::core {
class Transform;
}

namespace App {

// Where scrap trucks stop to collect the cubes; only its world position is read.
class ScrapPickupComponent final : public engine::core::Component {};

// The pile the forklifts drop scrap cubes on.
class ScrapDumpPileComponent final : public engine::core::Component {
public:
    std::int64_t Id = 0;

    // Puts the cube on the pile: its last child, at the pile's origin, keeping the cube's own scale.
    void DropScrapInPile(engine::core::Transform& scrap);
};

// Where barn-find trucks unload.
class BarnFindSpotComponent final : public engine::core::Component {};

// One numbered yard spot: its place, the level it opens at and the vehicle standing in it.
class YardSpotComponent final : public engine::core::Component, public AppData::Entities::IYardSpotView {
public:
    AppData::Entities::YardSpot Data;

    std::int64_t Id() const override { return Data.Id; }
    std::int32_t Level() const { return Data.Level; }
    // 0 while the spot is empty.
    std::int64_t JunkVehicleId() const override;
    glm::vec3 WorldPosition() const override;
    // The spot takes the vehicle: the vehicle's view (when it has one) becomes the spot's first child
    // at its origin, the vehicle learns its spot and opens up.
    void SetJunkVehicle(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle);
    void RemoveVehicle() { Data.JunkVehicle.reset(); }
};

// A parking place of the service fleet; a tow truck or forklift takes one for good.
class ServiceAreaParkingComponent final : public engine::core::Component {
public:
    AppData::Entities::ServiceAreaParking Data;

    std::int64_t Id() const { return Data.Id; }
};

} // namespace App
