#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <memory>

namespace AppData::Entities {
struct ScrapVehicle;
}

namespace App {

// The pooled scrap truck, on the "RecyclingTruckEntity" layer. It drives from a traffic spawn point to
// the scrap pickup, waits there for the player's tap, and drives home once its load is collected.
// The drive itself, and the waiting report on arrival, belong to the truck's own behaviour in the
// world; here is what the rules and the junkyard manager read and set.
class ScrapVehicleBehavior final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<ScrapVehicleBehavior,
                                               std::shared_ptr<AppData::Entities::ScrapVehicle>> {
    public:
        using engine::di::MemoryPool<ScrapVehicleBehavior,
                                     std::shared_ptr<AppData::Entities::ScrapVehicle>>::MemoryPool;
    };

    // Null while pooled.
    const std::shared_ptr<AppData::Entities::ScrapVehicle>& ScrapVehicle() const { return _scrapVehicle; }
    // Set by Tick once the truck is home with its load; the junkyard manager then deletes it.
    bool MarkedForDespawn = false;

    void Spawn(std::shared_ptr<AppData::Entities::ScrapVehicle> scrapVehicle);
    void Despawn();
    // One step of the truck: marks it for removal once it is back home after collecting, whatever
    // the load was worth, so the next truck can be called.
    void Tick();

    // True while the truck stands at the end of its current drive (at the pickup, or home again).
    bool TravelCompleted() const { return _travelCompleted; }
    // What the truck's path follower reports: false when a drive starts, true when it ends.
    void SetTravelCompleted(bool completed);

    // The pile has been loaded; a truck collects once.
    bool Collected() const { return _collected; }
    void MarkCollected() { _collected = true; }

private:
    std::shared_ptr<AppData::Entities::ScrapVehicle> _scrapVehicle;
    bool _travelCompleted = false;
    bool _collected = false;
    bool _leftPickup = false;
};

} // namespace App
