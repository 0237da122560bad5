#pragma once

// The stage's cards: upgrades bought with gems whose values raise the features' rates and prices.
// One upgrade and one card per card asset of the stage, keyed by name in the stage's order; the
// levels come from the player's saved cards and only rise.

#include "game/model/configs/ICardState.h"
#include "game/model/progress/ICardUpgrades.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityUpgrade.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Blueprint::Stage1 {
class ICardsBP;
class IStageBP;
} // namespace Blueprint::Stage1
namespace App::Save {
class SaveState;
}

namespace App::Rewards {

class CardState final : public AppData::Configs::ICardState, public AppData::Entities::ICardUpgrades {
public:
    using Card = AppData::Cards::Card;
    using EntityUpgrade = AppData::Upgrades::EntityUpgrade;
    using Inject = engine::di::Inject<Blueprint::Stage1::IStageBP&, Blueprint::Stage1::ICardsBP&,
                                      EntityUpgrade::Factory&, Card::Factory&, Save::SaveState&>;
    // Throws when two card assets share a name: the tables are keyed by it.
    CardState(Blueprint::Stage1::IStageBP& stageBP, Blueprint::Stage1::ICardsBP& cardsBP,
              EntityUpgrade::Factory& upgradeFactory, Card::Factory& cardFactory, Save::SaveState& saveState);
    ~CardState() override;
    CardState(const CardState&) = delete;
    CardState& operator=(const CardState&) = delete;

    // In the stage's card order.
    const engine::rx::ReactiveDictionary<std::string, EntityUpgrade*>& CardUpgrades() const {
        return _cardUpgrades;
    }
    engine::rx::ReactiveProperty<std::int32_t> CardsTotalRx{0};
    // In the stage's card order, keyed by the card's name.
    const engine::rx::ReactiveDictionary<std::string, Card*>& CardsRx() const { return _cards; }
    // The sum of the card assets' Levels.
    std::int32_t MaxCards() const { return _maxCards; }
    // Emits a card after a level of it was bought with gems.
    engine::rx::Subject<Card*> CardPurchased;

    // The named cards; null when the stage has no such card.
    Card* OctopusCardOrNone() const { return _octopus; }
    Card* PartsDepartmentManagerCardOrNone() const { return _partsDepartmentManager; }
    Card* NinjaHandsCardOrNone() const { return _ninjaHands; }
    Card* ToolRentalManagerCardOrNone() const { return _toolRentalManager; }
    Card* ScrapMonkeyCardOrNone() const { return _scrapMonkey; }
    Card* FellOffTheTruckCardOrNone() const { return _fellOffTheTruck; }
    Card* MarketplaceManagerCardOrNone() const { return _marketplaceManager; }
    Card* NegotiatorCardOrNone() const { return _negotiator; }

    // Null when there is no card of that name.
    Card* FindCard(std::string_view name) const;
    void CalculateTotalCards();
    // One record per card whose upgrade is purchased, in the cards' order.
    std::vector<Save::CardSD> PurchasedCards() const;

    // ICardState: every stage's content has the eight cards, so these always find theirs.
    const Card& NegotiatorCard() const override { return Named(_negotiator, "Negotiator"); }
    const Card& OctopusCard() const override { return Named(_octopus, "Octopus"); }
    const Card& MarketplaceManagerCard() const override {
        return Named(_marketplaceManager, "MarketplaceManager");
    }
    const Card& NinjaHandsCard() const override { return Named(_ninjaHands, "NinjaHands"); }
    const Card& ScrapMonkeyCard() const override { return Named(_scrapMonkey, "ScrapMonkey"); }
    const Card& PartsDepartmentManagerCard() const override {
        return Named(_partsDepartmentManager, "PartsDepartmentManager");
    }
    const Card& ToolRentalManagerCard() const override {
        return Named(_toolRentalManager, "ToolRentalManager");
    }
    const Card& FellOffTheTruckCard() const override { return Named(_fellOffTheTruck, "FellOffTheTruck"); }
    // ICardUpgrades
    EntityUpgrade* FindCardUpgrade(std::string_view name) const override;

private:
    static const Card& Named(const Card* card, const char* role);

    std::vector<std::unique_ptr<EntityUpgrade>> _upgradeObjects;
    std::vector<std::unique_ptr<Card>> _cardObjects;
    engine::rx::ReactiveDictionary<std::string, EntityUpgrade*> _cardUpgrades;
    engine::rx::ReactiveDictionary<std::string, Card*> _cards;
    std::int32_t _maxCards = 0;
    Card* _octopus = nullptr;
    Card* _partsDepartmentManager = nullptr;
    Card* _ninjaHands = nullptr;
    Card* _toolRentalManager = nullptr;
    Card* _scrapMonkey = nullptr;
    Card* _fellOffTheTruck = nullptr;
    Card* _marketplaceManager = nullptr;
    Card* _negotiator = nullptr;
};

} // namespace App::Rewards
