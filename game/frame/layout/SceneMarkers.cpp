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

} // namespace App
