#pragma once

#include "game/world/EntityNotification.h"
#include "game/world/customers/CustomerLineAI.h"

#include "engine/di/Inject.h"

#include <memory>

namespace AppData::Entities {
class PartsStorage;
class VehiclePart;
} // namespace AppData::Entities
namespace engine::mediator {
class Mediator;
}
namespace engine::rx {
template <class T>
class ReactiveProperty;
}

namespace App {

class GameState;

// A parts-shop customer buys a random stored part at a parts-department desk: admitted while the desk's
// line is shorter than the stock, served for the desk's time, then the part is bought (the command,
// the paid sound, the money floating above the figure). Should the stock have run out by the time the
// bar is full, nothing is sold and the customer goes on its way.
class CustomerPartsDepartmentAI final : public CustomerLineAI {
public:
    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, GameState&,
                           std::shared_ptr<Quillaret::Common::IFeatureLogger>, EntityNotification::Pool&>;
    // After CustomerAI::Init. The lines are the department's desks in service, the stock its storage.
    void Init(engine::mediator::Mediator& mediator, GameState& gameState,
              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
              EntityNotification::Pool& entityNotification);

    // A parts-shop customer, desks in service, and the line shorter than the stored parts.
    bool CanGetInLine(const Line& line) override;
    // The purchase under a bar of `speed` seconds (the desk's service time).
    void TakeItem(float speed) override;
    // Not offered: throws std::logic_error.
    void ReturnItem(float seconds) override;

    // Buys a random stored part now.
    void CompletePartPurchase();

    // The part bought last (kept until the next purchase), or null.
    const std::shared_ptr<AppData::Entities::VehiclePart>& Part() const { return _part; }

protected:
    void OnServiceCompleted() override;

private:
    std::shared_ptr<AppData::Entities::VehiclePart> _part;
    engine::mediator::Mediator* _mediator = nullptr;
    const engine::rx::ReactiveProperty<std::int32_t>* _partsInStorage = nullptr;
    AppData::Entities::PartsStorage* _storage = nullptr;
    EntityNotification::Pool* _entityNotification = nullptr;
};

} // namespace App
