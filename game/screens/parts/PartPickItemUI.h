#pragma once

#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace AppData::Entities {
class VehiclePart;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Button;
class Image;
class Scrollbar;
class Text;
} // namespace engine::ui

namespace App {

class PartConditionUI;

// One part of the picking queue: its icon, name, condition and value, how far it has been taken
// off (the bar's handle grows from 0 to 1), whether it is being worked on or waits for its turn,
// and the button that gives the reservation up. The department's queue does the picking; the row
// only shows it.
class PartPickItemUI final : public engine::core::Component {
public:
    class Pool
        : public engine::di::MemoryPool<PartPickItemUI, std::shared_ptr<AppData::Entities::VehiclePart>> {
    public:
        using engine::di::MemoryPool<PartPickItemUI,
                                     std::shared_ptr<AppData::Entities::VehiclePart>>::MemoryPool;
    };

    static constexpr std::string_view PickingLabel = "Removing";
    static constexpr std::string_view WaitingLabel = "Waiting";

    engine::ui::Text* PartName = nullptr;
    engine::ui::Text* Value = nullptr;
    engine::ui::Text* Status = nullptr;
    engine::ui::Image* PartIcon = nullptr;
    PartConditionUI* PartCondition = nullptr;
    engine::ui::Button* CancelButton = nullptr;
    engine::ui::Scrollbar* Progress = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, GameSoundBehavior::Pool&>;
    void Init(engine::mediator::Mediator& mediator, GameSoundBehavior::Pool& soundPool);

    void Spawn(std::shared_ptr<AppData::Entities::VehiclePart> part);
    void Despawn();
    // Gives the part's reservation up; the queue gives the row back once the part has left it.
    void CancelTakePart();
    // Whether the part is among those being taken off now.
    void SetPicking(bool picking);
    bool IsPicking() const { return _picking; }

    // The id of the row's part; 0 without a part.
    std::int64_t Id() const;
    const std::shared_ptr<AppData::Entities::VehiclePart>& Part() const { return _partData; }

private:
    void ShowStatus();

    engine::mediator::Mediator* _mediator = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    std::shared_ptr<AppData::Entities::VehiclePart> _partData;
    bool _picking = false;
    engine::rx::Subscription _progress;
};

} // namespace App
