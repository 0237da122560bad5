#pragma once

#include "game/world/customers/CustomerLineAI.h"

#include "engine/di/Inject.h"

#include <memory>
#include <vector>

namespace AppData::Entities {
class VehiclePart;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

class CustomerPartPickAI;
class GameState;

// Paying for the picked parts at a checkout desk: once served, each part is sold for its value, a
// money text rises above the customer with the paid sound, and the customer holds no parts.
class CustomerPartCheckoutAI final : public CustomerLineAI {
public:
    using PartList = std::vector<std::shared_ptr<AppData::Entities::VehiclePart>>;

    // Injected as one: the base's initialisation first (unless it already ran), then the errand's,
    // which takes the picking errand of the same customer object.
    using InitInject =
        engine::di::Inject<ProgressComponentUI::Pool&, IPathFinder*, GameSoundBehavior::Pool&,
                           engine::random::IRandom&, engine::mediator::Mediator&, GameState&,
                           std::shared_ptr<Quillaret::Common::IFeatureLogger>, EntityNotification::Pool&>;
    // Throws std::logic_error when the object has no CustomerPartPickAI.
    void Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
              GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random,
              engine::mediator::Mediator& mediator, GameState& gameState,
              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
              EntityNotification::Pool& entityNotification);
    void Init(engine::mediator::Mediator& mediator, GameState& gameState,
              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
              CustomerPartPickAI& customerPartPickAI, EntityNotification::Pool& entityNotification);

    // The sum of the collected parts' values.
    float CollectedPartsValue() const;

    // ICustomerAI
    // With desks and parts to pay for.
    bool CanGetInLine(const Line& line) override;
    void TakeItem(float checkoutSpeed) override;
    [[noreturn]] void ReturnItem(float seconds) override;

protected:
    void OnServiceCompleted() override;

private:
    engine::mediator::Mediator* _mediator = nullptr;
    // The picking errand's list.
    PartList* _collectedParts = nullptr;
    EntityNotification::Pool* _entityNotification = nullptr;
};

} // namespace App
