#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <memory>

namespace AppData::Entities {
class ForkLift;
}

namespace App {

// The pooled scene view of one forklift of the fleet. The junkyard manager spawns one for every forklift
// the service area holds; the home spot, the jobs and the load on its forks belong to the forklift's own
// behaviour, which the world work completes.
class ForkliftBehavior final : public engine::core::Component {
public:
    class Pool
        : public engine::di::MemoryPool<ForkliftBehavior, std::shared_ptr<AppData::Entities::ForkLift>> {
    public:
        using engine::di::MemoryPool<ForkliftBehavior,
                                     std::shared_ptr<AppData::Entities::ForkLift>>::MemoryPool;
    };

    void Spawn(std::shared_ptr<AppData::Entities::ForkLift> forkLift);
    void Despawn();

    // The forklift it shows; null while pooled.
    const std::shared_ptr<AppData::Entities::ForkLift>& Data() const { return _data; }

private:
    std::shared_ptr<AppData::Entities::ForkLift> _data;
};

} // namespace App
