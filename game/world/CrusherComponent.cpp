/*
 * Keeps a shared record exactly while the object is active: taken before activation in Spawn,
 * dropped after deactivation in Despawn.
 */
#include "game/world/CrusherComponent.h"

#include "game/model/jobs/Crusher.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace App {

void CrusherComponent::Spawn(std::shared_ptr<AppData::Entities::Crusher> crusher) {
    _data = std::move(crusher);
    Object().SetActive(true);
}

void CrusherComponent::Despawn() {
    Object().SetActive(false);
    _data.reset();
}

} // namespace App
