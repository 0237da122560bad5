#pragma once

#include "game/screens/widgets/DraggableItemUI.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <cstdint>
#include <memory>

namespace AppData::Entities {
class VehiclePart;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace App {

class PartConditionUI;
class PartsStorageUI;

// One stored part: its icon, name, condition and price. Dragged onto its storage view's trash can
// it is thrown away; the discard sound plays only when the department took the part off the shelf,
// and a part it refused stays where it was.
class PartStorageItemUI final : public DraggableItemUI {
public:
    class Pool
        : public engine::di::MemoryPool<PartStorageItemUI, std::shared_ptr<AppData::Entities::VehiclePart>,
                                        PartsStorageUI&> {
    public:
        using engine::di::MemoryPool<PartStorageItemUI, std::shared_ptr<AppData::Entities::VehiclePart>,
                                     PartsStorageUI&>::MemoryPool;
    };

    PartConditionUI* Condition = nullptr;
    engine::ui::Image* Icon = nullptr;
    engine::ui::Text* PartName = nullptr;
    engine::ui::Text* Price = nullptr;

    using InitInject = engine::di::Inject<engine::mediator::Mediator&, GameSoundBehavior::Pool&>;
    void Init(engine::mediator::Mediator& mediator, GameSoundBehavior::Pool& soundPool);

    void Spawn(std::shared_ptr<AppData::Entities::VehiclePart> part, PartsStorageUI& view);
    // Ends a drag still going on: the row may be handed out again at once for another part.
    void Despawn();
    void DroppedOnTarget() override;
    // Throws the part away; true when the department did.
    bool Scrap();

    std::int64_t Id() const;
    const std::shared_ptr<AppData::Entities::VehiclePart>& Part() const { return _part; }

private:
    engine::mediator::Mediator* _mediator = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    std::shared_ptr<AppData::Entities::VehiclePart> _part;
};

} // namespace App
