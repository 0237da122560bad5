#include "game/world/BuyCrossBehavior.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace App {

void BuyCrossBehavior::Spawn(glm::vec3 position) {
    GetTransform().SetPosition(position);
    Object().SetActive(true);
}

void BuyCrossBehavior::Despawn() {
    Object().SetActive(false);
}

glm::vec3 BuyCrossBehavior::WorldPosition() const {
    return GetTransform().Position();
}

} // namespace App
