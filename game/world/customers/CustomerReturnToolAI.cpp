/*
 * Runs the errand of handing a rented tool back at the tool-rental cashiers. The tool itself is
 * kept in the RentedTool property of the same customer's CustomerRentToolAI; this class holds a
 * pointer to it, so both errands see one state. A held tool opens the line, ReturnItem starts the
 * timed service, and OnServiceCompleted returns the tool and empties the property.
 */
#include "game/world/customers/CustomerReturnToolAI.h"

#include "game/model/places/Cashier.h"
#include "game/model/places/Tool.h"
#include "game/rules/GameState.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/world/customers/CustomerRentToolAI.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>
#include <utility>

namespace App {

void CustomerReturnToolAI::Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
                                GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random,
                                GameState& gameState,
                                std::shared_ptr<Quillaret::Common::IFeatureLogger> logger) {
    // A set pool pointer marks the base as initialised, so its setup is not run twice.
    if (_customerProgressPool == nullptr) {
        CustomerAI::Init(customerProgressPool, pathFinder, soundPool, random);
    }
    Init(gameState, std::move(logger),
         RequiredSibling<CustomerRentToolAI>("CustomerRentToolAI (for CustomerReturnToolAI)"));
}

void CustomerReturnToolAI::Init(GameState& gameState,
                                std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
                                CustomerRentToolAI& customerRentToolAI) {
    SetLogger(std::move(logger));
    _availableLines = CustomerLineSet(gameState.ToolRentalState.Cashiers);
    // Points into the sibling, so that component must live at least as long as this one is used.
    _rentedTool = &customerRentToolAI.RentedTool;
}

bool CustomerReturnToolAI::CanGetInLine(const Line& line) {
    return line != nullptr && !_availableLines.Empty() && _rentedTool != nullptr &&
           _rentedTool->Value() != nullptr;
}

void CustomerReturnToolAI::TakeItem(float) {
    NotImplemented("TakeItem");
}

void CustomerReturnToolAI::ReturnItem(float speed) {
    SetUseFlag(true);
    StartService(speed);
}

void CustomerReturnToolAI::OnServiceCompleted() {
    SetUseFlag(false);
    if (_rentedTool == nullptr) {
        return;
    }
    if (const ToolPtr tool = _rentedTool->Value()) {
        tool->Return();
    }
    // Without this, CanGetInLine would keep admitting the customer for a tool already returned.
    _rentedTool->Set(nullptr);
}

} // namespace App
