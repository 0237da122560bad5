#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace AppData {

// The eight cards, each with the property that holds its value. Cards are bought with gems.
struct CardsSO {
    // An authoring list; the game takes the cards from the named fields.
    UpgradeList AllCards;
    UpgradeRef FellOffTheTruck;
    UpgradePropertyRef FellOffTheTruckProperty;
    UpgradeRef MarketplaceManager;
    UpgradePropertyRef MarketplaceManagerProperty;
    UpgradeRef Negotiator;
    UpgradePropertyRef NegotiatorProperty;
    UpgradeRef NinjaHands;
    UpgradePropertyRef NinjaHandsProperty;
    UpgradeRef Octopus;
    UpgradePropertyRef OctopusProperty;
    UpgradeRef PartsDepartmentManager;
    UpgradePropertyRef PartsDepartmentManagerProperty;
    UpgradeRef ScrapMonkey;
    UpgradePropertyRef ScrapMonkeyProperty;
    UpgradeRef ToolRentalManager;
    UpgradePropertyRef ToolRentalManagerProperty;
};

} // namespace AppData
