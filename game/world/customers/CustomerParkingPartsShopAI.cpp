/*
 * Narrows the base's parking to another car park and ties it to the stock: a free spot counts only
 * while at least one part is stored.
 */
#include "game/world/customers/CustomerParkingPartsShopAI.h"

#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/partsshop/PartsShopState.h"

namespace App {

void CustomerParkingPartsShopAI::Init(Junkyard::JunkyardState& junkyardState,
                                      PartsShop::PartsShopState& partsShopState) {
    _partsShopState = &partsShopState;
    // The base reads this pointer for both its check and its draw, so replacing it redirects both.
    _parkingSpots = &junkyardState.PartsShopFreeParkingSpots;
}

bool CustomerParkingPartsShopAI::IsParkingAvailable() {
    return CustomerParkingAI::IsParkingAvailable() && _partsShopState != nullptr &&
           _partsShopState->PartStorage().TotalItems.Value() >= 1;
}

} // namespace App
