#pragma once

// The plain marker components the stage layout puts on the scene's place objects. The agents and rules
// that work at these places find them through SceneComponentSettings.

#include "game/model/jobs/IJobSources.h"
#include "game/model/layout/ScrapDumpPileComponent.h"
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/places/ServiceAreaParking.h"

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

// Where barn-find trucks unload.
class BarnFindSpotComponent final : public engine::core::Component {};

// A parking place of the service fleet; a tow truck or forklift takes one for good.
class ServiceAreaParkingComponent final : public engine::core::Component {
public:
    AppData::Entities::ServiceAreaParking Data;

    std::int64_t Id() const { return Data.Id; }
};

} // namespace App
