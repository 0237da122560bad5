/*
 * Gives read-only access to a stage's cards, either as one ordered list or one by one, with a
 * matching property for each card. Users depend on this interface alone and need not know the
 * asset the cards come from.
 */
#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace Blueprint::Stage1 {

// The eight card upgrades and the properties holding their values.
class ICardsBP {
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~ICardsBP() = default;

    // Negotiator, Octopus, MarketplaceManager, NinjaHands, ScrapMonkey, PartsDepartmentManager,
    // ToolRentalManager, FellOffTheTruck.
    virtual const AppData::UpgradeList& Cards() const = 0;
    // The accessors return references, so a caller that may outlive the implementation should copy
    // the result.
    virtual const AppData::UpgradeRef& Negotiator() const = 0;
    virtual const AppData::UpgradeRef& Octopus() const = 0;
    virtual const AppData::UpgradeRef& MarketplaceManager() const = 0;
    virtual const AppData::UpgradeRef& NinjaHands() const = 0;
    virtual const AppData::UpgradeRef& ScrapMonkey() const = 0;
    virtual const AppData::UpgradeRef& PartsDepartmentManager() const = 0;
    virtual const AppData::UpgradeRef& ToolRentalManager() const = 0;
    virtual const AppData::UpgradeRef& FellOffTheTruck() const = 0;
    // Each property accessor pairs with the card accessor of the same name without the Property
    // suffix.
    virtual const AppData::UpgradePropertyRef& NegotiatorProperty() const = 0;
    virtual const AppData::UpgradePropertyRef& OctopusProperty() const = 0;
    virtual const AppData::UpgradePropertyRef& MarketplaceManagerProperty() const = 0;
    virtual const AppData::UpgradePropertyRef& NinjaHandsProperty() const = 0;
    virtual const AppData::UpgradePropertyRef& ScrapMonkeyProperty() const = 0;
    virtual const AppData::UpgradePropertyRef& PartsDepartmentManagerProperty() const = 0;
    virtual const AppData::UpgradePropertyRef& ToolRentalManagerProperty() const = 0;
    virtual const AppData::UpgradePropertyRef& FellOffTheTruckProperty() const = 0;
};

} // namespace Blueprint::Stage1
