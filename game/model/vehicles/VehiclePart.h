#pragma once

#include "game/records/ItemConditionType.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace App {
struct PartSettings;
template <typename T>
class IIdGenerator;
} // namespace App
namespace App::Save {
struct VehiclePartSD;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace AppData {
struct JunkVehiclePartSO;
}
namespace AppData::Configs {
class MarketplaceConfig;
}
namespace engine::di {
class Container;
}
namespace engine::random {
class IRandom;
}
namespace engine::text {
class Localization;
}

namespace AppData::Entities {

class JunkVehicle;

// One part of a junk vehicle, on the vehicle or, once taken, in the parts storage or a customer's hands.
// It is reserved by exactly one taker at a time: a customer, the player or the department's manager.
class VehiclePart : public std::enable_shared_from_this<VehiclePart> {
public:
    class Factory;
    using Inject = engine::di::Inject<Configs::MarketplaceConfig&, App::Upgrades::UpgradeState&,
                                      App::IIdGenerator<std::int64_t>&, engine::random::IRandom&,
                                      engine::text::Localization&>;

    // A part without a parent vehicle keeps the record's vehicle name; a new part (no record) gets its
    // condition from the marketplace quality and the stage progress.
    VehiclePart(std::shared_ptr<const JunkVehiclePartSO> part, const App::PartSettings& settings,
                const JunkVehicle* vehicle, const App::Save::VehiclePartSD* saveData,
                Configs::MarketplaceConfig& marketplaceConfig, App::Upgrades::UpgradeState& upgradeState,
                App::IIdGenerator<std::int64_t>& idGenerator, engine::random::IRandom& random,
                engine::text::Localization& localization);
    VehiclePart(const VehiclePart&) = delete;
    VehiclePart& operator=(const VehiclePart&) = delete;

    std::string DisplayName;
    std::string Icon;
    std::string FontSprite;
    engine::rx::ReactiveProperty<bool> IsReserved{false};
    float MaxPartValue = 0.0f;
    std::string Name;
    engine::rx::ReactiveProperty<bool> PickingCompleted{false};
    // Advanced by the player's picking screen, 0 to 1.
    engine::rx::ReactiveProperty<float> PickingProgress{0.0f};
    float ScrapValue = 0.0f;
    engine::rx::ReactiveProperty<bool> TakenByCustomer{false};
    engine::rx::ReactiveProperty<bool> TakenByManager{false};
    engine::rx::ReactiveProperty<bool> TakenByPlayer{false};
    std::int64_t VehicleId = 0;
    std::string VehicleName;
    ItemConditionType Condition = ItemConditionType::Scrap;
    std::int64_t Id = 0;
    float Value = 0.0f;

    const JunkVehiclePartSO& Blueprint() const { return *_part; }
    App::Save::VehiclePartSD GetSaveData() const;

    // Draws the condition of a new part with this part's settings.
    ItemConditionType CalcCondition(float quality, float stage);
    // The first setting whose weighted threshold the draw r (0..1) does not exceed gives the condition;
    // a better quality and a higher stage progress lower the weighted thresholds.
    static ItemConditionType CalcCondition(const App::PartSettings& settings, float quality, float stage,
                                           float r);
    // The condition's share of the maximum, never below the scrap value (a New part is worth 0.8 of it).
    static float CalcPartValue(float maxPartValue, float scrapValue, ItemConditionType condition);

    static constexpr std::array<ItemConditionType, 5> _conditions{
        ItemConditionType::Scrap, ItemConditionType::Poor, ItemConditionType::Good,
        ItemConditionType::Excellent, ItemConditionType::New};

private:
    std::shared_ptr<const JunkVehiclePartSO> _part;
    const App::PartSettings& _partSettings;
    engine::random::IRandom& _random;
    engine::rx::Subscription _pickingSubscription;
    engine::rx::Subscription _reservedSubscription;
};

// The three ways a part comes to be: new on a generated vehicle, saved on a vehicle, saved in the storage.
class VehiclePart::Factory {
public:
    using Inject = engine::di::Inject<engine::di::Container&>;
    explicit Factory(engine::di::Container& container)
        : _container(container) {}
    virtual ~Factory() = default;

    virtual std::shared_ptr<VehiclePart> CreateNewPart(std::shared_ptr<const JunkVehiclePartSO> part,
                                                       const App::PartSettings& settings,
                                                       const JunkVehicle& vehicle);
    virtual std::shared_ptr<VehiclePart> CreateSavedPart(std::shared_ptr<const JunkVehiclePartSO> part,
                                                         const App::PartSettings& settings,
                                                         const JunkVehicle& vehicle,
                                                         const App::Save::VehiclePartSD& saveData);
    virtual std::shared_ptr<VehiclePart> CreateStoredPart(std::shared_ptr<const JunkVehiclePartSO> part,
                                                          const App::PartSettings& settings,
                                                          const App::Save::VehiclePartSD& saveData);

private:
    engine::di::Container& _container;
};

} // namespace AppData::Entities
