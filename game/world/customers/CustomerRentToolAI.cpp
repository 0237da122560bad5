#include "game/world/customers/CustomerRentToolAI.h"

#include "game/model/places/Cashier.h"
#include "game/model/places/Tool.h"
#include "game/model/places/ToolsStorage.h"
#include "game/rules/GameState.h"
#include "game/rules/toolrental/ToolRentalState.h"

#include <utility>

namespace App {

void CustomerRentToolAI::Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
                              GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random,
                              GameState& gameState,
                              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger) {
    // The customer entity may have run the base's initialisation already.
    if (_customerProgressPool == nullptr) {
        CustomerAI::Init(customerProgressPool, pathFinder, soundPool, random);
    }
    Init(gameState, std::move(logger));
}

void CustomerRentToolAI::Init(GameState& gameState,
                              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger) {
    SetLogger(std::move(logger));
    _toolsStorage = &gameState.ToolRentalState.ToolStorage();
    _availableLines = CustomerLineSet(gameState.ToolRentalState.Cashiers);
    RentedTool.Set(nullptr);
}

void CustomerRentToolAI::BeginVisit() {
    CustomerLineAI::BeginVisit();
    GiveBackHeldTool();
}

void CustomerRentToolAI::EndVisit() {
    CustomerLineAI::EndVisit();
    GiveBackHeldTool();
}

void CustomerRentToolAI::GiveBackHeldTool() {
    // A tool that left with the customer would be gone from the rental for good.
    if (const ToolPtr tool = RentedTool.Value()) {
        tool->Return();
        RentedTool.Set(nullptr);
    }
}

bool CustomerRentToolAI::CanGetInLine(const Line& line) {
    if (line == nullptr || _availableLines.Empty() || _toolsStorage == nullptr) {
        return false;
    }
    // A second rental would leave the first tool unaccounted for.
    if (RentedTool.Value() != nullptr) {
        return false;
    }
    return line->CustomerLineLength() < _toolsStorage->TotalItems.Value();
}

void CustomerRentToolAI::TakeItem(float seconds) {
    SetUseFlag(true);
    StartService(seconds);
}

void CustomerRentToolAI::ReturnItem(float) {
    NotImplemented("ReturnItem");
}

void CustomerRentToolAI::OnServiceCompleted() {
    SetUseFlag(false);
    if (_toolsStorage == nullptr) {
        return;
    }
    const auto stored = _toolsStorage->GetRandomItemFromRandomContainer();
    if (!stored.has_value() || *stored == nullptr) {
        return;
    }
    // Held only once the rental took it out of the storage and charged for it.
    if ((*stored)->Rent()) {
        RentedTool.Set(*stored);
        PlayPaidSound();
    }
}

} // namespace App
