/*
 * Ties the tow truck's scene object to one model entity, held from Spawn until Despawn hides the
 * object.
 */
#include "game/world/TowTruckBehavior.h"

#include "game/model/jobs/TowTruck.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace App {

void TowTruckBehavior::Spawn(std::shared_ptr<AppData::Entities::TowTruck> towTruck) {
    _data = std::move(towTruck);
    Object().SetActive(true);
}

void TowTruckBehavior::Despawn() {
    Object().SetActive(false);
    _data.reset();
}

} // namespace App
