/*
 * Sells one random part from the shop's storage to a customer who has queued at a desk. Admission
 * compares the line with the stock, but no part is set aside: the part is drawn only when the
 * service ends, and the sale can still fall through then. Sound and money text follow a confirmed
 * sale only. Init must come first, as it supplies the storage, the desks and the mediator.
 */
#include "game/world/customers/CustomerPartsDepartmentAI.h"

#include "game/model/places/Cashier.h"
#include "game/model/places/Customer.h"
#include "game/model/vehicles/PartsStorage.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/GameState.h"
#include "game/rules/partsshop/BuyPartHandler.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/Consts.h"
#include "game/world/CustomerComponent.h"

#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

#include <string>
#include <utility>

namespace App {

void CustomerPartsDepartmentAI::Init(engine::mediator::Mediator& mediator, GameState& gameState,
                                     std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
                                     EntityNotification::Pool& entityNotification) {
    SetLogger(std::move(logger));
    _mediator = &mediator;
    _entityNotification = &entityNotification;
    PartsShop::PartsShopState& partsShop = gameState.PartsShopState;
    _storage = &partsShop.PartStorage();
    // Points at the storage's own counter, so CanGetInLine sees the stock of the moment, not that
    // at Init.
    _partsInStorage = &_storage->TotalItems;
    _availableLines = CustomerLineSet(partsShop.Cashiers);
}

bool CustomerPartsDepartmentAI::CanGetInLine(const Line& line) {
    if (line == nullptr) {
        return false;
    }
    const int stored = _partsInStorage != nullptr ? _partsInStorage->Value() : 0;
    const bool haveLines = !_availableLines.Empty();
    // The text is put together only while tracing is on, so an ordinary query builds no strings.
    if (TraceEnabled()) {
        std::string text = "CanGetInLine=";
        text += "\n";
        text += " ";
        text += engine::text::Format("availableLines={0}{1} ", haveLines ? "True" : "False", "\n");
        text += engine::text::Format("partsInStorage={0}{1} ", stored, "\n");
        text += engine::text::Format("lineLength={0} ", line->CustomerLineLength());
        Logger().Trace(text);
    }
    // A missing component or customer record counts as a refusal, just like a customer whose
    // PartsShop flag is not set.
    const auto* customer = CustomerComponent() != nullptr ? CustomerComponent()->CustomerMB.get() : nullptr;
    if (customer == nullptr || !customer->PartsShop || !haveLines) {
        return false;
    }
    // The line must be shorter than the stock, which leaves a part for the newcomer as far as this
    // line goes: with 3 stored, a line of 2 admits one more and a line of 3 does not.
    return stored > 0 && line->CustomerLineLength() < stored;
}

// Starting the service leaves the stock untouched; CompletePartPurchase draws the part afterwards.
void CustomerPartsDepartmentAI::TakeItem(float speed) {
    SetUseFlag(true);
    StartService(speed);
}

void CustomerPartsDepartmentAI::ReturnItem(float /*seconds*/) {
    NotImplemented("ReturnItem");
}

void CustomerPartsDepartmentAI::OnServiceCompleted() {
    SetUseFlag(false);
    CompletePartPurchase();
}

void CustomerPartsDepartmentAI::CompletePartPurchase() {
    auto stored = _storage != nullptr ? _storage->GetRandomItemFromRandomContainer() : std::nullopt;
    // An empty result and a stored null pointer both become null, so one check covers them. The
    // assignment also replaces the part of an earlier purchase.
    _part = stored.has_value() ? *stored : nullptr;
    // Several desks share one stock, so it may have run out while this customer was served: then
    // there is nothing to sell, to pay for or to celebrate, and the customer simply goes on.
    if (_part == nullptr) {
        Logger().Warning("no stored part left to sell; the customer leaves without buying");
        return;
    }
    // The handler's answer decides: on false the method returns before the sound and the text, so
    // no payment is shown for a part that was not sold.
    const bool sold = _mediator->Send(PartsShop::Commands::BuyPartHandler::BuyPartCommand(_part));
    if (!sold) {
        Logger().Warning("stored part " + _part->Name +
                         " could not be sold; the customer leaves without buying");
        return;
    }
    PlayPaidSound();
    NotifyAboveFigure(*_entityNotification,
                      engine::text::Format("{0} +{1:N0}", "<sprite index=44>", _part->Value),
                      Consts::Colors::LightGreen);
    if (TraceEnabled()) {
        Logger().Trace("purchased parts " + _part->Name + " successfully");
    }
}

} // namespace App
