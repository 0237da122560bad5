#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {
struct PartsDepartmentBotSO;
}
namespace AppData::Configs {
class CardsConfig;
class PartsShopConfig;
} // namespace AppData::Configs
namespace AppData::Entities {
class JunkVehicle;
class VehiclePart;
} // namespace AppData::Entities

namespace AppData::Bots {

class IYardVehicles;

// The parts-department manager card's data: how fast it picks parts, the department's level, and the
// parts of the yard's vehicles it picks from.
class PartsDepartmentBot {
public:
    using Inject = engine::di::Inject<Configs::CardsConfig&, const PartsDepartmentBotSO&,
                                      Configs::PartsShopConfig&, IYardVehicles&>;
    PartsDepartmentBot(Configs::CardsConfig& cardsConfig, const PartsDepartmentBotSO& asset,
                       Configs::PartsShopConfig& partsShopConfig, IYardVehicles& yard);
    ~PartsDepartmentBot();
    PartsDepartmentBot(const PartsDepartmentBot&) = delete;
    PartsDepartmentBot& operator=(const PartsDepartmentBot&) = delete;

    const std::string Name;
    const std::string DisplayName;
    float PickPartsPerMinute = 0.0f;
    std::int32_t PartsDepartmentLevel = 0;
    std::int32_t AvailablePartsInYard = 0;

    // The free parts of every yard vehicle (vehicles in yard order), most valuable first (equal values
    // keep their order), at most `max`; none for max <= 0.
    std::vector<std::shared_ptr<Entities::VehiclePart>> GetPartsOrderByValueDesc(int max) const;
    // The yard vehicle the part belongs to, or null.
    std::shared_ptr<Entities::JunkVehicle> GetVehicleForPart(const Entities::VehiclePart& part) const;

private:
    const engine::rx::ReactiveCollection<std::shared_ptr<Entities::JunkVehicle>>& _yardJunkVehicles;
    // Last, so they end before the fields they write.
    std::vector<engine::rx::Subscription> _subscriptions;
};

} // namespace AppData::Bots
