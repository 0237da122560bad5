/*
 * Ties the truck's visibility to the offer it holds: Spawn stores the offer and shows the object,
 * Despawn hides it and releases the offer.
 */
#include "game/world/BarnFindTruckBehavior.h"

#include "game/model/places/BarnFindAD.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace App {

void BarnFindTruckBehavior::Spawn(std::shared_ptr<AppData::Entities::BarnFindAD> barnFind) {
    // Stored before activation, so anything the activation runs already finds the offer.
    _barnFind = std::move(barnFind);
    Object().SetActive(true);
}

void BarnFindTruckBehavior::Despawn() {
    Object().SetActive(false);
    _barnFind.reset();
}

} // namespace App
