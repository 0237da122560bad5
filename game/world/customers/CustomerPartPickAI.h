#pragma once

#include "game/world/customers/CustomerLineAI.h"

#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <memory>
#include <string>
#include <vector>

namespace AppData::Entities {
class JunkVehicle;
class Tool;
class VehiclePart;
} // namespace AppData::Entities
namespace engine::mediator {
class Mediator;
}
namespace engine::rx {
template <class T>
class ReactiveCollection;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

class CustomerRentToolAI;
class GameState;

// Picking parts off the junk vehicles in the yard: each junk vehicle is a line. At the head, one part
// of the chosen vehicle is reserved and taken off under a bar (faster with a rented tool, which wears
// by one use per part); the taken parts are carried to the checkout.
class CustomerPartPickAI final : public CustomerLineAI {
public:
    using PartPtr = std::shared_ptr<AppData::Entities::VehiclePart>;
    using PartList = std::vector<PartPtr>;
    using VehiclePtr = std::shared_ptr<AppData::Entities::JunkVehicle>;
    using ToolPtr = std::shared_ptr<AppData::Entities::Tool>;

    // Without a rented tool, taking a part off takes this long.
    static constexpr float NoToolPickSeconds = 10.0f;

    // Injected as one: the base's initialisation first (unless it already ran), then the errand's,
    // which takes the rental errand of the same customer object.
    using InitInject =
        engine::di::Inject<ProgressComponentUI::Pool&, IPathFinder*, GameSoundBehavior::Pool&,
                           engine::random::IRandom&, engine::mediator::Mediator&, GameState&,
                           std::shared_ptr<Quillaret::Common::IFeatureLogger>, EntityNotification::Pool&>;
    // Throws std::logic_error when the object has no CustomerRentToolAI.
    void Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
              GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random,
              engine::mediator::Mediator& mediator, GameState& gameState,
              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
              EntityNotification::Pool& entityNotification);
    void Init(engine::mediator::Mediator& mediator, GameState& gameState,
              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
              CustomerRentToolAI& customerRentToolAI, EntityNotification::Pool& entityNotification);

    // The parts taken off vehicles and not yet paid for; the checkout errand pays and empties it.
    PartList CollectedParts;

    // With a rented tool, the reserved parts times the tool's seconds per part; without one, 10 s.
    float PartPickTimeSeconds() const;
    // The reserved parts' names joined with ",".
    std::string ReservedPartNames() const;
    void UpdateReservedPartProgress(float progress);
    // Takes every reserved part off its vehicle, then forgets the reservations and the vehicle.
    void CollectPartsAndCompletePicking();
    void CollectPart(const PartPtr& part);

    const PartList& ReservedParts() const { return _reservedParts; }
    // The vehicle GetLine chose last; none once a picking has completed.
    const VehiclePtr& CurrentYardVehicle() const { return _currentYardVehicle; }
    // The rental errand's tool, followed.
    const ToolPtr& RentedTool() const { return _rentedTool; }

    // A visit begins and ends holding nothing: reservations not yet taken off are released, parts
    // not paid for are dropped.
    void BeginVisit() override;
    void EndVisit() override;

    // ICustomerAI
    // A junk vehicle (of any kind) while the yard holds one, with more unreserved parts than customers
    // in its line.
    bool CanGetInLine(const Line& line) override;
    // A vehicle with parts to pick, drawn uniformly among them; none leaves the last choice in place.
    Line GetLine() override;
    // Reserves one part of the vehicle GetLine chose last; `seconds` is not used.
    void TakeItem(float seconds) override;
    [[noreturn]] void ReturnItem(float seconds) override;

protected:
    void OnServiceProgress(float progress) override;
    void OnServiceCompleted() override;

private:
    void ReleaseReservations();

    engine::mediator::Mediator* _mediator = nullptr;
    PartList _reservedParts;
    const engine::rx::ReactiveCollection<VehiclePtr>* _yardVehicles = nullptr;
    VehiclePtr _currentYardVehicle;
    ToolPtr _rentedTool;
    EntityNotification::Pool* _entityNotification = nullptr;
    engine::rx::Subscription _rentedToolSubscription;
    // Scratch of GetLine, kept so choosing allocates nothing once grown.
    std::vector<int> _pickable;
};

} // namespace App
