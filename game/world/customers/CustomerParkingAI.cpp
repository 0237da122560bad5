/*
 * Moves one parking spot at a time between a live list of free spots and a customer: a random spot
 * is drawn, remembered in _takenSpot and claimed by a command, and a second command hands it back.
 * _takenSpot is the record of what is held, so taking and freeing both test it first. The visit
 * hooks share one path that returns a leftover spot without raising the warning. Init has to run
 * before a spot is asked for.
 */
#include "game/world/customers/CustomerParkingAI.h"

#include "game/model/places/ParkingSpot.h"
#include "game/rules/junkyard/FreeParkingHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/junkyard/TakeParkingSpotHandler.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"

#include <utility>

namespace App {

void CustomerParkingAI::Init(engine::mediator::Mediator& mediator, Junkyard::JunkyardState& junkyardState,
                             std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
                             engine::random::IRandom& random) {
    _mediator = &mediator;
    _logger = std::move(logger);
    _random = &random;
    _parkingSpots = &junkyardState.FreeParkingSpots;
}

std::shared_ptr<AppData::Entities::ParkingSpot> CustomerParkingAI::GetFreeParkingSpot() {
    if (_takenSpot != nullptr) {
        Logger().Warning("TakeParking failed.  already taken parking spot. using existing one.");
        return _takenSpot;
    }
    // The draw itself claims nothing; the command below does. With no free spot this is null,
    // _takenSpot stays null and a later call can try again.
    std::shared_ptr<AppData::Entities::ParkingSpot> spot = GetRandomParkingSpot();
    _takenSpot = spot;
    if (spot != nullptr) {
        _mediator->Send(Junkyard::Commands::TakeParkingSpotCommand(spot));
    }
    return spot;
}

std::shared_ptr<AppData::Entities::ParkingSpot> CustomerParkingAI::GetRandomParkingSpot() {
    if (_parkingSpots == nullptr || _parkingSpots->Empty()) {
        Logger().Error("GetRandomParkingSpot failed. no free parking spots");
        return nullptr;
    }
    // The count is read at each draw because the collection is live; the check above guarantees
    // that it is at least 1 here.
    const auto index = static_cast<int>(_random->Index(static_cast<std::size_t>(_parkingSpots->Count())));
    return (*_parkingSpots)[index];
}

void CustomerParkingAI::FreeParkingSpot() {
    if (_takenSpot == nullptr) {
        Logger().Warning("FreeParking failed.  parking spot is null");
        return;
    }
    // Cleared before the send, so whatever the free list's watchers do, the spot is given back once.
    std::shared_ptr<AppData::Entities::ParkingSpot> spot = std::move(_takenSpot);
    _takenSpot = nullptr;
    _mediator->Send(Junkyard::Commands::FreeParkingCommand(std::move(spot)));
}

bool CustomerParkingAI::IsParkingAvailable() {
    return _parkingSpots != nullptr && !_parkingSpots->Empty();
}

void CustomerParkingAI::BeginVisit() {
    GiveBackQuietly();
}

void CustomerParkingAI::EndVisit() {
    GiveBackQuietly();
}

void CustomerParkingAI::GiveBackQuietly() {
    // A customer that leaves without driving home must not take its spot with it.
    if (_takenSpot != nullptr) {
        FreeParkingSpot();
    }
}

} // namespace App
