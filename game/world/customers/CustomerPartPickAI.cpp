/*
 * Lets a customer choose a yard vehicle, reserve one of its parts and take it off over a timed
 * service. GetLine remembers the vehicle, TakeItem reserves from it and starts the service,
 * progress is copied to the reserved parts, and completion asks the yard for each part before it
 * counts as collected. Reservations and collected parts are kept in separate lists, so an
 * interrupted visit can release what was never taken off. The rental errand's tool is followed by
 * subscription and sets the duration.
 */
#include "game/world/customers/CustomerPartPickAI.h"

#include "game/model/places/Tool.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/GameState.h"
#include "game/rules/customers/TakePartByCustomerCompletedHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/IFeatureLogger.h"
#include "game/world/customers/CustomerRentToolAI.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"

#include <stdexcept>
#include <utility>

namespace App {

void CustomerPartPickAI::Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
                              GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random,
                              engine::mediator::Mediator& mediator, GameState& gameState,
                              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
                              EntityNotification::Pool& entityNotification) {
    if (_customerProgressPool == nullptr) {
        CustomerAI::Init(customerProgressPool, pathFinder, soundPool, random);
    }
    Init(mediator, gameState, std::move(logger),
         RequiredSibling<CustomerRentToolAI>("CustomerRentToolAI (for CustomerPartPickAI)"),
         entityNotification);
}

void CustomerPartPickAI::Init(engine::mediator::Mediator& mediator, GameState& gameState,
                              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
                              CustomerRentToolAI& customerRentToolAI,
                              EntityNotification::Pool& entityNotification) {
    SetLogger(std::move(logger));
    _mediator = &mediator;
    _entityNotification = &entityNotification;
    _yardVehicles = &gameState.JunkyardState.JunkVehiclesInYard;
    _availableLines = CustomerLineSet(gameState.JunkyardState.JunkVehiclesInYard);
    CollectedParts.clear();
    // These reserves set capacity, not limits; the lists can still grow beyond them.
    CollectedParts.reserve(8);
    _reservedParts.clear();
    _reservedParts.reserve(4);
    _pickable.reserve(16);
    // The callback writes through this, so the subscription is held in a member along with the
    // object. PartPickTimeSeconds and CollectPart then read _rentedTool without asking the rental
    // errand.
    _rentedToolSubscription =
        customerRentToolAI.RentedTool.Subscribe([this](const ToolPtr& tool) { _rentedTool = tool; });
}

float CustomerPartPickAI::PartPickTimeSeconds() const {
    if (_rentedTool == nullptr) {
        return NoToolPickSeconds;
    }
    // Two reserved parts at 3 seconds each give 6 seconds, and no reserved part gives 0. The time
    // without a tool is flat, whatever the number of reservations.
    return static_cast<float>(_reservedParts.size()) * _rentedTool->ToolSpeedSeconds.Value();
}

std::string CustomerPartPickAI::ReservedPartNames() const {
    std::string names;
    for (std::size_t i = 0; i < _reservedParts.size(); ++i) {
        // The separator depends on position, not on content, so a null entry leaves its place
        // empty: "A", null, "B" gives "A,,B".
        if (i > 0) {
            names += ',';
        }
        if (_reservedParts[i] != nullptr) {
            names += _reservedParts[i]->Name;
        }
    }
    return names;
}

void CustomerPartPickAI::UpdateReservedPartProgress(float progress) {
    for (const auto& part : _reservedParts) {
        if (part != nullptr) {
            part->PickingProgress.Set(progress);
        }
    }
}

void CustomerPartPickAI::CollectPartsAndCompletePicking() {
    if (TraceEnabled()) {
        Logger().Trace("reserved parts " + ReservedPartNames());
    }
    if (!_reservedParts.empty()) {
        std::string icons;
        for (std::size_t i = 0; i < _reservedParts.size(); ++i) {
            if (i > 0) {
                icons += ' ';
            }
            if (_reservedParts[i] != nullptr) {
                icons += _reservedParts[i]->FontSprite;
            }
        }
        // The icons are built from the reservations, so this has to happen before the list is
        // cleared below.
        NotifyAboveFigure(*_entityNotification, std::move(icons), engine::math::Color::White());
    }
    // Collecting sends commands whose handlers may look at this customer again: walk a stable list.
    for (std::size_t i = 0; i < _reservedParts.size(); ++i) {
        // Copied rather than referenced, so the part stays alive and the variable valid even if a
        // handler changes _reservedParts. The size is read again on each turn for the same reason.
        const PartPtr part = _reservedParts[i];
        CollectPart(part);
    }
    _reservedParts.clear();
    _currentYardVehicle.reset();
}

void CustomerPartPickAI::CollectPart(const PartPtr& part) {
    if (part == nullptr) {
        Logger().Error("was unable to collect part when trying to collect parts");
        return;
    }
    // The part is the customer's only once the yard has let it go; otherwise it would be paid for
    // while it stays on a vehicle (or nowhere).
    const PartPtr taken = _mediator->Send(Customers::Commands::TakePartByCustomerCompletedCommand(part));
    // A refused part gets its reservation undone here, because the caller clears _reservedParts
    // straight afterwards and ReleaseReservations would no longer find it.
    if (taken == nullptr) {
        part->TakenByCustomer.Set(false);
        part->PickingProgress.Set(0.0f);
        return;
    }
    // Wear is counted after the yard's answer, so a refused part costs the tool no use.
    if (_rentedTool != nullptr) {
        _rentedTool->UseToRemovePart();
    }
    CollectedParts.push_back(taken);
    if (TraceEnabled()) {
        Logger().Trace("collected part " + taken->Name + " ");
    }
}

void CustomerPartPickAI::ReleaseReservations() {
    // A part reserved and never taken off must be free for the next taker.
    for (const auto& part : _reservedParts) {
        if (part != nullptr) {
            part->TakenByCustomer.Set(false);
            part->PickingProgress.Set(0.0f);
        }
    }
    _reservedParts.clear();
}

void CustomerPartPickAI::BeginVisit() {
    CustomerLineAI::BeginVisit();
    ReleaseReservations();
    CollectedParts.clear();
    // TakeItem reads only this field to find its vehicle, so a choice left from an earlier visit
    // must not survive into this one.
    _currentYardVehicle.reset();
}

void CustomerPartPickAI::EndVisit() {
    // The base gives a running picking up first, so nothing is collected after the customer has gone.
    CustomerLineAI::EndVisit();
    ReleaseReservations();
    CollectedParts.clear();
    _currentYardVehicle.reset();
}

bool CustomerPartPickAI::CanGetInLine(const Line& line) {
    if (line == nullptr || _yardVehicles == nullptr || _yardVehicles->Empty()) {
        return false;
    }
    // The line arrives as the general interface; the cast turns away a line that is not a junk
    // vehicle before its parts are asked for.
    const auto* vehicle = dynamic_cast<const AppData::Entities::JunkVehicle*>(line.get());
    return vehicle != nullptr && vehicle->HasPartsAvailableToPick();
}

// Replaces the base's choice by length with an even draw. Indices of suitable vehicles are
// gathered first: if only vehicles 1 and 4 have parts, _pickable is {1, 4} and a draw of 1 selects
// vehicle 4. A single candidate is taken without using a random number.
CustomerPartPickAI::Line CustomerPartPickAI::GetLine() {
    if (_yardVehicles == nullptr) {
        return nullptr;
    }
    _pickable.clear();
    const int count = _yardVehicles->Count();
    for (int i = 0; i < count; ++i) {
        const VehiclePtr& vehicle = (*_yardVehicles)[i];
        if (vehicle != nullptr && vehicle->HasPartsAvailableToPick()) {
            _pickable.push_back(i);
        }
    }
    if (_pickable.empty()) {
        return nullptr;
    }
    const int n = static_cast<int>(_pickable.size());
    const int chosen = n == 1 ? 0 : Random().Range(0, n);
    // Stored as well as returned, because TakeItem is given no line and works on this vehicle.
    _currentYardVehicle = (*_yardVehicles)[_pickable[static_cast<std::size_t>(chosen)]];
    return _currentYardVehicle;
}

void CustomerPartPickAI::TakeItem(float) {
    if (_currentYardVehicle == nullptr || _currentYardVehicle->AvailableParts().empty()) {
        // Nothing to pick: the errand is over at once, so the customer does not wait for a bar.
        CompleteServiceAtOnce();
        return;
    }
    SetUseFlag(true);
    // A refused reservation adds no entry: there is nothing to show progress on or to collect.
    if (PartPtr part = _currentYardVehicle->CustomerReservePart()) {
        _reservedParts.push_back(std::move(part));
    }
    // The whole list is tested, not just this attempt, so a reservation already held still leads
    // to a service. With none, the flag raised above is lowered again before the errand ends.
    if (_reservedParts.empty()) {
        SetUseFlag(false);
        CompleteServiceAtOnce();
        return;
    }
    // Has to follow the reservation, since the duration with a tool is computed from the number of
    // reserved parts.
    StartService(PartPickTimeSeconds());
}

void CustomerPartPickAI::ReturnItem(float) {
    NotImplemented("ReturnItem");
}

// Passes the service's progress on to the reserved parts, so whatever watches a part sees it
// advance with the customer's bar.
void CustomerPartPickAI::OnServiceProgress(float progress) {
    UpdateReservedPartProgress(progress);
}

void CustomerPartPickAI::OnServiceCompleted() {
    SetUseFlag(false);
    CollectPartsAndCompletePicking();
}

} // namespace App
