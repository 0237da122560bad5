#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {
struct YardManagerBotSO;
}
namespace AppData::Configs {
class CardsConfig;
class YardConfig;
} // namespace AppData::Configs
namespace AppData::Entities {
class JunkVehicle;
}

namespace AppData::Bots {

class IYardVehicles;
class IMarketplaceVehicles;

// The marketplace manager card's data: how fast it buys and with what discount, and how many more
// vehicles the yard can take.
class YardManagerBot {
public:
    using Inject = engine::di::Inject<Configs::CardsConfig&, const YardManagerBotSO&, Configs::YardConfig&,
                                      IYardVehicles&, IMarketplaceVehicles&>;
    YardManagerBot(Configs::CardsConfig& cardsConfig, const YardManagerBotSO& asset,
                   Configs::YardConfig& yardConfig, IYardVehicles& yard, IMarketplaceVehicles& marketplace);
    ~YardManagerBot();
    YardManagerBot(const YardManagerBot&) = delete;
    YardManagerBot& operator=(const YardManagerBot&) = delete;

    const std::string Name;
    const std::string DisplayName;
    float PurchaseJunkVehiclesPerMinute = 0.0f;
    float MarketplaceDiscount = 0.0f;

    // The capacity left, rounded half to even; negative when the yard owns more than it holds.
    float AvailableVehiclesToBuy() const;
    // The offers, dearest first (equal costs keep the list's order), at most `max`; none for max <= 0.
    std::vector<std::shared_ptr<Entities::JunkVehicle>> GetMarketplaceJunkVehicles(int max) const;

    // In the yard, on the way and picked up waiting for a spot.
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& NumberOfJunkVehiclesOwned() const {
        return _numberOfJunkVehiclesOwned;
    }

private:
    void UpdateOwned();

    const engine::rx::IReadOnlyReactiveProperty<float>& _yardCapacity;
    engine::rx::ReactiveProperty<std::int32_t> _numberOfJunkVehiclesOwned{0};
    const engine::rx::ReactiveCollection<std::shared_ptr<Entities::JunkVehicle>>& _marketplaceJunkVehicles;
    int _junkVehiclesInYard = 0;
    int _junkVehiclesInPickupQueue = 0;
    int _junkVehiclesPickedUp = 0;
    // Last, so they end before the fields they write.
    std::vector<engine::rx::Subscription> _subscriptions;
};

} // namespace AppData::Bots
