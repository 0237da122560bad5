/*
 * Places scrap cubes and junk vehicles under the stage's marker objects, and answers where a yard
 * spot is and what stands in it.
 */
#include "game/frame/layout/SceneMarkers.h"

#include "game/model/vehicles/JunkVehicle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace App {

void ScrapDumpPileComponent::DropScrapInPile(engine::core::Transform& scrap) {
    scrap.SetParent(&GetTransform(), false);
    scrap.SetAsLastSibling();
    scrap.SetLocalPosition(glm::vec3(0.0f));
}

std::int64_t YardSpotComponent::JunkVehicleId() const {
    return Data.JunkVehicle != nullptr ? Data.JunkVehicle->Id() : 0;
}

glm::vec3 YardSpotComponent::WorldPosition() const {
    return GetTransform().Position();
}

void YardSpotComponent::SetJunkVehicle(const std::shared_ptr<AppData::Entities::JunkVehicle>& vehicle) {
    // A null vehicle changes nothing; RemoveVehicle is the way to empty a spot.
    if (vehicle == nullptr)
        return;
    if (vehicle->BehaviorTransform != nullptr) {
        auto& view = *vehicle->BehaviorTransform;
        view.SetParent(&GetTransform(), false);
        view.SetAsFirstSibling();
        view.SetLocalPosition(glm::vec3(0.0f));
    }
    // Spot and vehicle point at each other before DroppedInYard runs, so the vehicle already knows
    // its yard id there.
    Data.JunkVehicle = vehicle;
    vehicle->YardId = Data.Id;
    vehicle->DroppedInYard();
}

} // namespace App
