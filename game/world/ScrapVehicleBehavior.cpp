/*
 * Follows a scrap truck's visit through three flags and marks the truck for despawn once it has
 * collected, left the pickup and finished travelling.
 */
#include "game/world/ScrapVehicleBehavior.h"

#include "game/model/places/ScrapVehicle.h"

#include "engine/core/SceneObject.h"

#include <utility>

namespace App {

void ScrapVehicleBehavior::Spawn(std::shared_ptr<AppData::Entities::ScrapVehicle> scrapVehicle) {
    _scrapVehicle = std::move(scrapVehicle);
    MarkedForDespawn = false;
    // A pooled truck starts every visit on the road, empty.
    _travelCompleted = false;
    _collected = false;
    _leftPickup = false;
    Object().SetActive(true);
}

void ScrapVehicleBehavior::Despawn() {
    Object().SetActive(false);
    _scrapVehicle.reset();
}

void ScrapVehicleBehavior::Tick() {
    if (_collected && _leftPickup && _travelCompleted) {
        MarkedForDespawn = true;
    }
}

void ScrapVehicleBehavior::SetTravelCompleted(bool completed) {
    // Travel restarting after collection is what counts as leaving. At the pickup itself travel
    // may already be completed, so without this latch Tick could mark a truck that has yet to
    // drive off.
    if (!completed && _collected) {
        _leftPickup = true;
    }
    _travelCompleted = completed;
}

} // namespace App
