#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <memory>

namespace AppData::Entities {
class BarnFindAD;
}

namespace App {

// The pooled truck that brings one barn-find offer to the yard. Spawned and returned by the barn-find
// manager as offers come and go; the drive, the wait and the reports (Available, Expired, and the
// delete once it has left) belong to the truck's own behaviour.
class BarnFindTruckBehavior final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<BarnFindTruckBehavior,
                                               std::shared_ptr<AppData::Entities::BarnFindAD>> {
    public:
        using engine::di::MemoryPool<BarnFindTruckBehavior,
                                     std::shared_ptr<AppData::Entities::BarnFindAD>>::MemoryPool;
    };

    void Spawn(std::shared_ptr<AppData::Entities::BarnFindAD> barnFind);
    void Despawn();

    // The offer it carries; null while pooled.
    const std::shared_ptr<AppData::Entities::BarnFindAD>& BarnFind() const { return _barnFind; }

private:
    std::shared_ptr<AppData::Entities::BarnFindAD> _barnFind;
};

} // namespace App
