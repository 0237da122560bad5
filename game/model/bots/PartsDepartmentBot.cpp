/*
 * Keeps the parts-department manager's figures current and picks parts from the vehicles in the
 * yard. Subscriptions made in the constructor copy the pick rate, department level and free-part
 * count into plain fields, which readers can use without subscribing themselves. The two queries
 * instead walk the live yard collection at each call, so their results reflect the yard at that
 * moment.
 */
#include "game/model/bots/PartsDepartmentBot.h"

#include "game/model/assets/PartsDepartmentBotSO.h"
#include "game/model/bots/IYardVehicles.h"
#include "game/model/configs/CardsConfig.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"

#include <algorithm>

namespace AppData::Bots {

// The yard is held by reference and the callbacks capture this, so the yard must outlive the bot
// and the bot must stay at one address.
PartsDepartmentBot::PartsDepartmentBot(Configs::CardsConfig& cardsConfig, const PartsDepartmentBotSO& asset,
                                       Configs::PartsShopConfig& partsShopConfig, IYardVehicles& yard)
    : Name(asset.Name)
    , DisplayName(asset.DisplayName)
    , _yardJunkVehicles(yard.VehiclesInYard()) {
    _subscriptions.reserve(3);
    _subscriptions.push_back(
        cardsConfig.PartsDepartmentManager.Subscribe([this](float value) { PickPartsPerMinute = value; }));
    _subscriptions.push_back(partsShopConfig.PartsDepartmentLevel.Subscribe(
        [this](std::int32_t level) { PartsDepartmentLevel = level; }));
    _subscriptions.push_back(
        yard.PartsAvailableInYard().Subscribe([this](std::int32_t count) { AvailablePartsInYard = count; }));
}

PartsDepartmentBot::~PartsDepartmentBot() = default;

std::vector<std::shared_ptr<Entities::VehiclePart>>
PartsDepartmentBot::GetPartsOrderByValueDesc(int max) const {
    std::vector<std::shared_ptr<Entities::VehiclePart>> parts;
    // Must come before the cast to size_t below: a negative max would turn into a huge number and
    // the whole list would be returned.
    if (max <= 0) {
        return parts;
    }
    for (const auto& vehicle : _yardJunkVehicles) {
        // Held in one local so that begin and end come from the same container.
        const auto& available = vehicle->AvailableParts();
        parts.insert(parts.end(), available.begin(), available.end());
    }
    // Sorting precedes the cut, so the cut removes the least valuable parts. Values 5, 9, 2, 5
    // with max 3 give 9, 5, 5, the two fives in yard order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a->Value > b->Value; });
    if (parts.size() > static_cast<std::size_t>(max)) {
        parts.resize(static_cast<std::size_t>(max));
    }
    return parts;
}

// Matches by vehicle id, so a part that is no longer free still finds its vehicle. The result is
// null once that vehicle has left the yard, so callers check it.
std::shared_ptr<Entities::JunkVehicle>
PartsDepartmentBot::GetVehicleForPart(const Entities::VehiclePart& part) const {
    for (const auto& vehicle : _yardJunkVehicles) {
        if (vehicle->Id() == part.VehicleId) {
            return vehicle;
        }
    }
    return nullptr;
}

} // namespace AppData::Bots
