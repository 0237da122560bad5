#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <memory>

namespace AppData::Entities {
class TowTruck;
}

namespace App {

// The pooled scene view of one tow truck of the fleet. The junkyard manager spawns one for every truck
// the service area holds; the drive, the job taking and the carried vehicle belong to the truck's own
// behaviour, which the world work completes.
class TowTruckBehavior final : public engine::core::Component {
public:
    class Pool
        : public engine::di::MemoryPool<TowTruckBehavior, std::shared_ptr<AppData::Entities::TowTruck>> {
    public:
        using engine::di::MemoryPool<TowTruckBehavior,
                                     std::shared_ptr<AppData::Entities::TowTruck>>::MemoryPool;
    };

    void Spawn(std::shared_ptr<AppData::Entities::TowTruck> towTruck);
    void Despawn();

    // The truck it shows; null while pooled.
    const std::shared_ptr<AppData::Entities::TowTruck>& Data() const { return _data; }

private:
    std::shared_ptr<AppData::Entities::TowTruck> _data;
};

} // namespace App
