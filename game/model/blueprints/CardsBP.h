/*
 * Implements the card interface as a read-only holder filled by its constructor. The accessors
 * return references to private members, so they cost no copy and stay valid only as long as this
 * object does. Nothing changes the members after construction, and replacing a reference in the
 * asset later has no effect here. Inject names the constructor's parameter type, so the two belong
 * together when a dependency is added.
 */
#pragma once

#include "game/model/blueprints/ICardsBP.h"

#include "engine/di/Inject.h"

#include <memory>

namespace AppData {
// A forward declaration is enough, since this header only handles the asset through a shared_ptr.
struct CardsSO;
}

namespace Blueprint::Stage1 {

// The cards of the cards asset, in the fixed order of Cards whatever the asset's own list says.
class CardsBP final : public ICardsBP {
public:
    using Inject = engine::di::Inject<std::shared_ptr<AppData::CardsSO>>;
    // Throws std::invalid_argument when the asset is missing.
    explicit CardsBP(std::shared_ptr<AppData::CardsSO> config);

    // Holds the same eight references as the single accessors below, so a card can be reached by
    // position or by name.
    const AppData::UpgradeList& Cards() const override { return _cards; }
    const AppData::UpgradeRef& Negotiator() const override { return _negotiator; }
    const AppData::UpgradeRef& Octopus() const override { return _octopus; }
    const AppData::UpgradeRef& MarketplaceManager() const override { return _marketplaceManager; }
    const AppData::UpgradeRef& NinjaHands() const override { return _ninjaHands; }
    const AppData::UpgradeRef& ScrapMonkey() const override { return _scrapMonkey; }
    const AppData::UpgradeRef& PartsDepartmentManager() const override { return _partsDepartmentManager; }
    const AppData::UpgradeRef& ToolRentalManager() const override { return _toolRentalManager; }
    const AppData::UpgradeRef& FellOffTheTruck() const override { return _fellOffTheTruck; }
    const AppData::UpgradePropertyRef& NegotiatorProperty() const override { return _negotiatorProperty; }
    const AppData::UpgradePropertyRef& OctopusProperty() const override { return _octopusProperty; }
    const AppData::UpgradePropertyRef& MarketplaceManagerProperty() const override {
        return _marketplaceManagerProperty;
    }
    const AppData::UpgradePropertyRef& NinjaHandsProperty() const override { return _ninjaHandsProperty; }
    const AppData::UpgradePropertyRef& ScrapMonkeyProperty() const override { return _scrapMonkeyProperty; }
    const AppData::UpgradePropertyRef& PartsDepartmentManagerProperty() const override {
        return _partsDepartmentManagerProperty;
    }
    const AppData::UpgradePropertyRef& ToolRentalManagerProperty() const override {
        return _toolRentalManagerProperty;
    }
    const AppData::UpgradePropertyRef& FellOffTheTruckProperty() const override {
        return _fellOffTheTruckProperty;
    }

private:
    // Must stay the first member: members are initialised in declaration order, whatever the
    // initialiser list says, and this one's initialiser carries the null check for the asset.
    AppData::UpgradeRef _negotiator;
    AppData::UpgradeRef _octopus;
    AppData::UpgradeRef _marketplaceManager;
    AppData::UpgradeRef _ninjaHands;
    AppData::UpgradeRef _scrapMonkey;
    AppData::UpgradeRef _partsDepartmentManager;
    AppData::UpgradeRef _toolRentalManager;
    AppData::UpgradeRef _fellOffTheTruck;
    AppData::UpgradePropertyRef _negotiatorProperty;
    AppData::UpgradePropertyRef _octopusProperty;
    AppData::UpgradePropertyRef _marketplaceManagerProperty;
    AppData::UpgradePropertyRef _ninjaHandsProperty;
    AppData::UpgradePropertyRef _scrapMonkeyProperty;
    AppData::UpgradePropertyRef _partsDepartmentManagerProperty;
    AppData::UpgradePropertyRef _toolRentalManagerProperty;
    AppData::UpgradePropertyRef _fellOffTheTruckProperty;
    // Must stay after the eight card members, because it is initialised from them; declared
    // earlier, it would copy references that are not constructed yet.
    AppData::UpgradeList _cards;
};

} // namespace Blueprint::Stage1
