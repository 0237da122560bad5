/*
 * Builds the stage's upgrades and cards, owns them, and answers lookups and totals from them. The
 * constructor works in order: an upgrade per asset, then a card around each upgrade with its saved
 * record, then the named cards, then the total. The two object vectors hold the ownership; the
 * dictionaries and named pointers refer to those objects and stay valid as long as this state
 * lives.
 */
#include "game/rules/rewards/CardState.h"

#include "game/model/blueprints/ICardsBP.h"
#include "game/model/blueprints/IStageBP.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/records/CardSD.h"
#include "game/records/SaveState.h"

#include <stdexcept>

namespace App::Rewards {

namespace {

// Returns a pointer into `saved`, valid while that vector is unchanged, or null for a card without
// a record. With duplicate names the first record wins.
const Save::CardSD* SavedCard(const std::vector<Save::CardSD>& saved, const std::string& name) {
    for (const auto& card : saved) {
        if (card.Name == name) {
            return &card;
        }
    }
    return nullptr;
}

} // namespace

CardState::CardState(Blueprint::Stage1::IStageBP& stageBP, Blueprint::Stage1::ICardsBP& cardsBP,
                     EntityUpgrade::Factory& upgradeFactory, Card::Factory& cardFactory,
                     Save::SaveState& saveState) {
    const auto& assets = stageBP.Cards();
    const auto& saved = saveState.SaveGameData().Perks.Cards;
    _upgradeObjects.reserve(assets.size());
    _cardObjects.reserve(assets.size());
    for (const auto& asset : assets) {
        if (asset == nullptr) {
            continue;
        }
        if (_cardUpgrades.ContainsKey(asset->Name)) {
            throw std::invalid_argument("the stage has two cards named " + asset->Name);
        }
        // Assets with 5 and 10 levels make a maximum of 15; null assets add nothing.
        _maxCards += asset->Levels;
        auto& upgrade = *_upgradeObjects.emplace_back(upgradeFactory.Create(asset));
        _cardUpgrades.Add(upgrade.Name, &upgrade);
    }
    for (const auto& entry : _cardUpgrades) {
        auto& card =
            *_cardObjects.emplace_back(cardFactory.Create(*entry.Value, SavedCard(saved, entry.Key)));
        _cards.Add(card.Name, &card);
        // Prices, flags and values follow the saved level from the start.
        entry.Value->Update();
    }

    // Null both for a blueprint slot left empty and for a card this stage does not have.
    const auto named = [this](const AppData::UpgradeRef& asset) {
        return asset != nullptr ? FindCard(asset->Name) : nullptr;
    };
    _octopus = named(cardsBP.Octopus());
    _ninjaHands = named(cardsBP.NinjaHands());
    _partsDepartmentManager = named(cardsBP.PartsDepartmentManager());
    _scrapMonkey = named(cardsBP.ScrapMonkey());
    _toolRentalManager = named(cardsBP.ToolRentalManager());
    _fellOffTheTruck = named(cardsBP.FellOffTheTruck());
    _negotiator = named(cardsBP.Negotiator());
    _marketplaceManager = named(cardsBP.MarketplaceManager());

    // This stage's own cards only: records of other stages' cards stay in the save but count here
    // for nothing, as they do after the first purchase.
    CalculateTotalCards();
}

CardState::~CardState() = default;

CardState::Card* CardState::FindCard(std::string_view name) const {
    // The keys are compared in a scan, which lets a string_view be looked up without building a
    // string.
    for (const auto& entry : _cards) {
        if (entry.Key == name) {
            return entry.Value;
        }
    }
    return nullptr;
}

AppData::Upgrades::EntityUpgrade* CardState::FindCardUpgrade(std::string_view name) const {
    for (const auto& entry : _cardUpgrades) {
        if (entry.Key == name) {
            return entry.Value;
        }
    }
    return nullptr;
}

void CardState::CalculateTotalCards() {
    std::int32_t total = 0;
    // Recounted from the levels, not adjusted by one, so a repeated call gives the same total:
    // levels 2, 0 and 3 give 5.
    for (const auto& entry : _cardUpgrades) {
        total += entry.Value->CurrentLevel().Value();
    }
    CardsTotalRx.Set(total);
}

std::vector<Save::CardSD> CardState::PurchasedCards() const {
    std::vector<Save::CardSD> records;
    for (const auto& entry : _cards) {
        const Card& card = *entry.Value;
        // The level comes from the upgrade and the setting from the card; unpurchased cards leave
        // no record.
        if (card.Upgrade.IsPurchased()) {
            records.push_back(
                Save::CardSD{card.Name, card.Upgrade.CurrentLevel().Value(), card.Setting.Value()});
        }
    }
    return records;
}

const CardState::Card& CardState::Named(const Card* card, const char* role) {
    // Turns a missing card into an exception that names the role, since the callers return a
    // reference and have no null to give.
    if (card == nullptr) {
        throw std::logic_error(std::string("the stage has no ") + role + " card");
    }
    return *card;
}

} // namespace App::Rewards
