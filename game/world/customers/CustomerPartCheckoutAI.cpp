/*
 * Turns the parts a customer has picked into money at a desk. The picking errand's list is shared
 * by pointer: it decides whether the customer may queue, and once the timed service ends it is
 * sold part by part, announced and emptied. Both errands must therefore sit on the same object and
 * live equally long.
 */
#include "game/world/customers/CustomerPartCheckoutAI.h"

#include "game/model/places/Cashier.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/GameState.h"
#include "game/rules/customers/CustomerBuyPartHandler.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/Consts.h"
#include "game/world/customers/CustomerPartPickAI.h"

#include "engine/core/SceneObject.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

#include <stdexcept>
#include <utility>

namespace App {

void CustomerPartCheckoutAI::Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
                                  GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random,
                                  engine::mediator::Mediator& mediator, GameState& gameState,
                                  std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
                                  EntityNotification::Pool& entityNotification) {
    // A progress pool already set means the base has been initialised, so its Init is not run a
    // second time.
    if (_customerProgressPool == nullptr) {
        CustomerAI::Init(customerProgressPool, pathFinder, soundPool, random);
    }
    Init(mediator, gameState, std::move(logger),
         RequiredSibling<CustomerPartPickAI>("CustomerPartPickAI (for CustomerPartCheckoutAI)"),
         entityNotification);
}

void CustomerPartCheckoutAI::Init(engine::mediator::Mediator& mediator, GameState& gameState,
                                  std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
                                  CustomerPartPickAI& customerPartPickAI,
                                  EntityNotification::Pool& entityNotification) {
    SetLogger(std::move(logger));
    _mediator = &mediator;
    _entityNotification = &entityNotification;
    _availableLines = CustomerLineSet(gameState.JunkyardState.Cashiers);
    // The address of the other errand's list, not a copy: parts picked later are seen here, and
    // the clear after payment empties that errand's list too.
    _collectedParts = &customerPartPickAI.CollectedParts;
}

float CustomerPartCheckoutAI::CollectedPartsValue() const {
    float sum = 0.0f;
    if (_collectedParts != nullptr) {
        // Entries are read without a null check, which holds because CollectPart adds no null
        // part.
        for (const auto& part : *_collectedParts) {
            sum += part->Value;
        }
    }
    return sum;
}

bool CustomerPartCheckoutAI::CanGetInLine(const Line& line) {
    return line != nullptr && !_availableLines.Empty() && _collectedParts != nullptr &&
           !_collectedParts->empty();
}

void CustomerPartCheckoutAI::TakeItem(float checkoutSpeed) {
    SetUseFlag(true);
    StartService(checkoutSpeed);
}

void CustomerPartCheckoutAI::ReturnItem(float) {
    NotImplemented("ReturnItem");
}

void CustomerPartCheckoutAI::OnServiceCompleted() {
    // Lowered before the empty check, so a service that ends with nothing to pay for still clears
    // the flag raised in TakeItem.
    SetUseFlag(false);
    if (_collectedParts == nullptr || _collectedParts->empty()) {
        return;
    }
    // One command goes out per part: values 120 and 80 are sent as two purchases, not as one of
    // 200.
    for (const auto& part : *_collectedParts) {
        _mediator->Send(Customers::Commands::CustomerBuyPartCommand(part->Value));
    }
    // The total is summed again from the list, so this must come before the clear; parts of 120
    // and 80 give a text ending in "+200".
    NotifyAboveFigure(*_entityNotification,
                      engine::text::Format("{0} +{1:N0}", Consts::TextSprites::MONEY, CollectedPartsValue()),
                      Consts::Colors::LightGreen);
    PlayPaidSound();
    _collectedParts->clear();
}

} // namespace App
