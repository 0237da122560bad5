/*
 * Tracks how many vehicles the junkyard already has or has coming, and from that how many more the
 * yard manager may buy. Three counts (in the yard, being picked up, waiting for a spot) are read
 * once at construction and then updated by subscriptions, and after each change their sum is
 * published as the owned number. Buying room is the yard's capacity minus that sum. The
 * marketplace offers are read live and returned dearest first.
 */
#include "game/model/bots/YardManagerBot.h"

#include "game/model/assets/YardManagerBotSO.h"
#include "game/model/bots/IMarketplaceVehicles.h"
#include "game/model/bots/IYardVehicles.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/YardConfig.h"
#include "game/model/vehicles/JunkVehicle.h"

#include "engine/text/Rounding.h"

#include <algorithm>

namespace AppData::Bots {

YardManagerBot::YardManagerBot(Configs::CardsConfig& cardsConfig, const YardManagerBotSO& asset,
                               Configs::YardConfig& yardConfig, IYardVehicles& yard,
                               IMarketplaceVehicles& marketplace)
    : Name(asset.Name)
    , DisplayName(asset.DisplayName)
    , _yardCapacity(yardConfig.YardCapacity)
    , _marketplaceJunkVehicles(marketplace.OfferedVehicles()) {
    // The counts the collections already have are read too: after a load with a full yard the bot
    // must not believe it owns nothing and buy past the capacity.
    _junkVehiclesInYard = yard.VehiclesInYard().Count();
    _junkVehiclesInPickupQueue = marketplace.JunkPickupCount();
    _junkVehiclesPickedUp = marketplace.JunkPickedUpCount();
    UpdateOwned();
    _subscriptions.reserve(5);
    // Each callback stores its own count before calling UpdateOwned, because the sum is taken from
    // the fields.
    _subscriptions.push_back(yard.VehiclesInYard().ObserveCountChanged().Subscribe([this](int count) {
        _junkVehiclesInYard = count;
        UpdateOwned();
    }));
    _subscriptions.push_back(marketplace.JunkPickupCountChanged().Subscribe([this](int count) {
        _junkVehiclesInPickupQueue = count;
        UpdateOwned();
    }));
    _subscriptions.push_back(marketplace.JunkPickedUpCountChanged().Subscribe([this](int count) {
        _junkVehiclesPickedUp = count;
        UpdateOwned();
    }));
    // The purchase rate and the discount do not enter the owned count, so these two callbacks just
    // store the value.
    _subscriptions.push_back(cardsConfig.MarketplaceManager.Subscribe(
        [this](float value) { PurchaseJunkVehiclesPerMinute = value; }));
    _subscriptions.push_back(
        cardsConfig.Negotiator.Subscribe([this](float value) { MarketplaceDiscount = value; }));
}

YardManagerBot::~YardManagerBot() = default;

// Adds all three stages so that a bought vehicle takes up room before it stands in the yard. With
// 5 in the yard, 2 being picked up and 1 waiting, the sum is 8. If a pickup ends before the
// waiting count rises, it reads 7 until the next callback.
void YardManagerBot::UpdateOwned() {
    _numberOfJunkVehiclesOwned.Set(_junkVehiclesInYard + _junkVehiclesInPickupQueue + _junkVehiclesPickedUp);
}

// With a capacity of 12 and 8 vehicles owned the result is 4. It goes negative when more are owned
// than fit: 10 minus 12 gives -2, so callers must expect values below zero.
float YardManagerBot::AvailableVehiclesToBuy() const {
    return static_cast<float>(
        engine::text::RoundToEven(static_cast<double>(_yardCapacity.Value()) -
                                  static_cast<double>(_numberOfJunkVehiclesOwned.Value())));
}

std::vector<std::shared_ptr<Entities::JunkVehicle>>
YardManagerBot::GetMarketplaceJunkVehicles(int max) const {
    std::vector<std::shared_ptr<Entities::JunkVehicle>> offers;
    // Handled first because a negative max cast to size_t would be huge and lift the limit.
    if (max <= 0) {
        return offers;
    }
    // A separate list, so the sort below does not disturb the marketplace's order.
    offers = _marketplaceJunkVehicles.Items();
    // Offers of equal cost keep their marketplace order: costs 300, 500, 300 with max 2 give 500
    // and the first 300.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const auto& a, const auto& b) { return a->Cost > b->Cost; });
    if (offers.size() > static_cast<std::size_t>(max)) {
        offers.resize(static_cast<std::size_t>(max));
    }
    return offers;
}

} // namespace AppData::Bots
