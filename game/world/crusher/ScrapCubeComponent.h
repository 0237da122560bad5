#pragma once

#include "game/model/jobs/IJobSources.h"
#include "game/world/ViewPool.h"

#include "engine/core/Component.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class ScrapCube;
}
namespace engine::rx {
class MessageBus;
}

namespace App {

// The pooled scene view of one scrap cube: at a crusher, on a forklift's forks or on the scrap pile.
// While spawned it answers the forklifts' attach handshake for its cube's id.
class ScrapCubeComponent final : public engine::core::Component, public AppData::Entities::IScrapCubeView {
public:
    class Pool : public ViewPool<ScrapCubeComponent, AppData::Entities::IScrapCubeView,
                                 std::shared_ptr<AppData::Entities::ScrapCube>> {
    public:
        using ViewPool::ViewPool;
    };

    // Null while the view is pooled.
    std::shared_ptr<AppData::Entities::ScrapCube> Data;

    // 0 while the view is pooled.
    std::int64_t Id() const;

    void Init(engine::rx::MessageBus& bus);
    // Called by the pool. The cube keeps its parent while pooled; the crusher places it at the next spawn.
    void Spawn(std::shared_ptr<AppData::Entities::ScrapCube> scrap);
    void Despawn();

    // IScrapCubeView; only asked of a spawned view.
    bool IsSpawned() const override { return Data != nullptr; }
    const AppData::Entities::ScrapCube& Cube() const override { return *Data; }
    glm::vec3 WorldPosition() const override;
    engine::core::Transform& ViewTransform() override { return GetTransform(); }

private:
    engine::rx::MessageBus* _bus = nullptr;
    // The subscriptions of one visit.
    engine::rx::CompositeDisposable _sceneDisposables;
};

} // namespace App
