/*
 * Links a vehicle and its yard spot both ways: the spot holds the vehicle, the vehicle holds the
 * spot's id.
 */
#include "game/model/layout/YardSpotComponent.h"

#include "game/model/vehicles/JunkVehicle.h"

#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"

namespace App {

std::int64_t YardSpotComponent::JunkVehicleId() const {
    return Data.JunkVehicle != nullptr ? Data.JunkVehicle->Id() : 0;
}

glm::vec3 YardSpotComponent::WorldPosition() const {
    return GetTransform().Position();
}

void YardSpotComponent::SetJunkVehicle(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle) {
    // Null changes nothing; emptying the spot is left to RemoveVehicle.
    if (vehicle == nullptr)
        return;
    if (vehicle->BehaviorTransform != nullptr)
        engine::core::AttachFirstChildAtOrigin(*vehicle->BehaviorTransform, GetTransform());
    Data.JunkVehicle = vehicle;
    // Set before DroppedInYard, so that call already finds the vehicle knowing its spot.
    vehicle->YardId = Data.Id;
    vehicle->DroppedInYard();
}

} // namespace App
