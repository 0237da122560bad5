/*
 * Ties a scene object to one scrap cube entity and keeps it active while it holds that entity.
 */
#include "game/world/ScrapCubeComponent.h"

#include "game/model/jobs/ScrapCube.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace App {

std::int64_t ScrapCubeComponent::Id() const {
    // Without a cube the id reads 0, so asking before Spawn or after Despawn is allowed.
    return Data != nullptr ? Data->Id : 0;
}

void ScrapCubeComponent::Spawn(std::shared_ptr<AppData::Entities::ScrapCube> scrap) {
    Data = std::move(scrap);
    Object().SetActive(true);
}

void ScrapCubeComponent::Despawn() {
    Data.reset();
    Object().SetActive(false);
}

glm::vec3 ScrapCubeComponent::WorldPosition() const {
    return GetTransform().Position();
}

} // namespace App
