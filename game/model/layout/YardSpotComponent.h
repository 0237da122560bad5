#pragma once

#include "game/model/jobs/IJobSources.h"
#include "game/model/places/YardSpot.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace AppData::Entities {
class JunkVehicle;
}

namespace App {

// One numbered yard spot: its place, the level it opens at and the vehicle standing in it. Whether
// the spot is free is the rules' business (the junkyard state's available spots), not the spot's.
class YardSpotComponent final : public engine::core::Component, public AppData::Entities::IYardSpotView {
public:
    AppData::Entities::YardSpot Data;

    std::int64_t Id() const override { return Data.Id; }
    std::int32_t Level() const { return Data.Level; }
    // 0 while the spot is empty.
    std::int64_t JunkVehicleId() const override;
    glm::vec3 WorldPosition() const override;
    // The spot takes the vehicle: the vehicle's view (when it has one) becomes the spot's first child
    // at its origin with identity local rotation and its world size kept; the vehicle learns its spot
    // and opens up.
    void SetJunkVehicle(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle);
    // Forgets the vehicle; whoever lifts it out moves the view.
    void RemoveVehicle() { Data.JunkVehicle.reset(); }
};

} // namespace App
