/*
 * Ties the forklift's scene object to one model entity: active while it holds the entity, hidden
 * and released on despawn.
 */
#include "game/world/ForkliftBehavior.h"

#include "game/model/jobs/ForkLift.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace App {

void ForkliftBehavior::Spawn(std::shared_ptr<AppData::Entities::ForkLift> forkLift) {
    _data = std::move(forkLift);
    Object().SetActive(true);
}

void ForkliftBehavior::Despawn() {
    Object().SetActive(false);
    _data.reset();
}

} // namespace App
