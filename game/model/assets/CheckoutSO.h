#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace AppData {

// The checkout's upgrades: the counter (may be empty) and one upgrade per cashier desk.
struct CheckoutSO {
    UpgradeList AllUpgrades;
    UpgradeRef Checkout;
    UpgradeList Cashiers;
    UpgradePropertyRef CashierSpeed;
    UpgradePropertyRef CashierBartering;
};

} // namespace AppData
