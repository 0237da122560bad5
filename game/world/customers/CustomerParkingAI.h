#pragma once

#include "game/world/customers/ICustomerParkingAI.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"

#include <memory>

namespace AppData::Entities {
class ParkingSpot;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::random {
class IRandom;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

// A customer's parking in the common car park: it draws a random free spot, claims it with the
// take command and gives it back with the free command. It holds at most one spot at a time.
class CustomerParkingAI : public engine::core::Component, public ICustomerParkingAI {
public:
    using SpotList = engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::ParkingSpot>>;

    using InitInject =
        engine::di::Inject<engine::mediator::Mediator&, Junkyard::JunkyardState&,
                           std::shared_ptr<Quillaret::Common::IFeatureLogger>, engine::random::IRandom&>;
    // The free spots are the common car park's (the live collection of the junkyard state).
    void Init(engine::mediator::Mediator& mediator, Junkyard::JunkyardState& junkyardState,
              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger, engine::random::IRandom& random);

    // ICustomerParkingAI
    // The spot already held (with a warning), else a random free one, claimed; null when none is free.
    std::shared_ptr<AppData::Entities::ParkingSpot> GetFreeParkingSpot() final;
    // Gives the held spot back; a warning when none is held.
    void FreeParkingSpot() final;
    // Whether a free spot is there.
    bool IsParkingAvailable() override;

    // A random free spot (not claimed); null, with an error logged, when none is free.
    std::shared_ptr<AppData::Entities::ParkingSpot> GetRandomParkingSpot();
    const SpotList& GetParkingSpots() const { return *_parkingSpots; }
    const std::shared_ptr<AppData::Entities::ParkingSpot>& TakenSpot() const { return _takenSpot; }

    // Per-visit hooks, called by the customer entity at spawn and at despawn: a spot still held from
    // the visit before goes back, so each visit starts and ends without one.
    virtual void BeginVisit();
    virtual void EndVisit();

protected:
    Quillaret::Common::IFeatureLogger& Logger() const { return *_logger; }

    const SpotList* _parkingSpots = nullptr;

private:
    void GiveBackQuietly();

    engine::mediator::Mediator* _mediator = nullptr;
    std::shared_ptr<AppData::Entities::ParkingSpot> _takenSpot;
    std::shared_ptr<Quillaret::Common::IFeatureLogger> _logger;
    engine::random::IRandom* _random = nullptr;
};

} // namespace App
