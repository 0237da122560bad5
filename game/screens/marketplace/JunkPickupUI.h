#pragma once

#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class TowTruckJob;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Button;
class Slider;
class Text;
} // namespace engine::ui

namespace App {

// One bought car waiting for its tow truck or riding on it: the car, the job's status line (which
// names the truck once one has taken the job), the pickup progress and a cancel button that is
// open only until a truck takes the job.
class JunkPickupUI final : public engine::core::Component {
public:
    class Pool
        : public engine::di::MemoryPool<JunkPickupUI, std::shared_ptr<AppData::Entities::TowTruckJob>> {
    public:
        using engine::di::MemoryPool<JunkPickupUI,
                                     std::shared_ptr<AppData::Entities::TowTruckJob>>::MemoryPool;
    };

    engine::ui::Text* TowTruckName = nullptr;
    engine::ui::Text* CarName = nullptr;
    engine::ui::Button* CancelButton = nullptr;
    engine::ui::Slider* PickupProgress = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, GameSoundBehavior::Pool&>;
    void Init(engine::mediator::Mediator& mediator, GameSoundBehavior::Pool& soundPool);

    void Spawn(std::shared_ptr<AppData::Entities::TowTruckJob> job);
    void Despawn();

    // None while the row waits in its pool.
    const std::shared_ptr<AppData::Entities::TowTruckJob>& TowTruckJob() const { return _towTruckJob; }
    std::int64_t Id() const;

private:
    void Cancel();

    engine::mediator::Mediator* _mediator = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    std::shared_ptr<AppData::Entities::TowTruckJob> _towTruckJob;
    engine::rx::Subscription _pickupProgressSub;
    engine::rx::Subscription _statusSub;
};

} // namespace App
