#pragma once

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"

#include <memory>

namespace AppData::Entities {
class Crusher;
}

namespace App {

// The pooled scene view of one crusher of the service area. The crusher manager spawns one for every crusher
// the service area holds; its markers, the crush jobs and the press cycle belong to the crusher's own
// behaviour, which the world work completes.
class CrusherComponent final : public engine::core::Component {
public:
    class Pool
        : public engine::di::MemoryPool<CrusherComponent, std::shared_ptr<AppData::Entities::Crusher>> {
    public:
        using engine::di::MemoryPool<CrusherComponent,
                                     std::shared_ptr<AppData::Entities::Crusher>>::MemoryPool;
    };

    void Spawn(std::shared_ptr<AppData::Entities::Crusher> crusher);
    void Despawn();

    // The crusher it shows; null while pooled.
    const std::shared_ptr<AppData::Entities::Crusher>& Data() const { return _data; }

private:
    std::shared_ptr<AppData::Entities::Crusher> _data;
};

} // namespace App
