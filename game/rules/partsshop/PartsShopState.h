#pragma once

// The parts department: its desks, its part storage and the picking queue that feeds the storage,
// with the figures the screens and the vehicle-detail rows follow (parts owned, room left, whether
// another part may be reserved, upgrade progress) and the department's income statistic.

#include "game/model/places/IPartsShopStorage.h"
#include "game/model/vehicles/PartsStorage.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AppData::Configs {
class PartsShopConfig;
}
namespace AppData::Entities {
class Cashier;
class StatisticDataField;
class VehiclePart;
} // namespace AppData::Entities
namespace Blueprint::Stage1 {
class IJunkyardBP;
}
namespace engine::random {
class IRandom;
}

namespace App {
struct SceneComponentSettings;
}

namespace App::PartsShop {

class PartsShopState final : public AppData::Entities::IPartsShopStorage {
public:
    // StatisticDataField's factory, spelled out so this header needs no statistics header.
    using DataFieldFactory = engine::di::Factory<AppData::Entities::StatisticDataField, float>;
    // The storage is built here from the stage's department asset (through the junkyard facade) and the
    // department's configuration; its random source picks the part a customer buys.
    using Inject = engine::di::Inject<AppData::Configs::PartsShopConfig&, Blueprint::Stage1::IJunkyardBP&,
                                      SceneComponentSettings&, DataFieldFactory&, engine::random::IRandom&>;
    PartsShopState(AppData::Configs::PartsShopConfig& config, Blueprint::Stage1::IJunkyardBP& junkyardBP,
                   SceneComponentSettings& sceneComponents, DataFieldFactory& dataFieldFactory,
                   engine::random::IRandom& random);
    ~PartsShopState() override;
    PartsShopState(const PartsShopState&) = delete;
    PartsShopState& operator=(const PartsShopState&) = delete;

    // Desks in service, in hiring order.
    engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Cashier>> Cashiers;

private:
    AppData::Entities::PartsStorage _partStorage;

public:
    // Stored parts, in containers that unlock with the department's level.
    AppData::Entities::PartsStorage& PartStorage() { return _partStorage; }
    const AppData::Entities::PartsStorage& PartStorage() const override { return _partStorage; }
    // Parts reserved on yard vehicles and being taken off, in reservation order.
    engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::VehiclePart>> PickingParts;
    // Desks not yet in service: the scene settings' own list, in seat order, each named after its
    // cashier upgrade; hiring a desk removes it there.
    std::vector<std::shared_ptr<AppData::Entities::Cashier>>& AvailableCashiers;
    // Whether another part fits: parts owned stay below the storage's capacity.
    engine::rx::ReactiveProperty<bool> CanAddStorageItem{false};
    AppData::Entities::StatisticDataField& PartsShopIncomeDataField() const { return *_incomeDataField; }
    // Share of the department's upgrade levels bought, 0 to 1.
    engine::rx::ReactiveProperty<float> UpgradeProgress{0.0f};
    // Stored parts plus queued parts.
    engine::rx::ReactiveProperty<int> NumberOfTotalPartsOwned{0};
    engine::rx::ReactiveProperty<int> NumberPartsInPickingQueue{0};
    // The storage upgrade's capacity less the parts owned.
    engine::rx::ReactiveProperty<int> StorageRemaining{0};
    // Sold to customers since the stage was opened.
    engine::rx::ReactiveProperty<int> PartsShopPartsSold{0};

    float PartsDepartmentIncome() const;
    void SetPartsDepartmentIncome(float value);

    // Whether the part is in one of the storage's containers.
    bool IsStored(const std::shared_ptr<AppData::Entities::VehiclePart>& part) const;

private:
    void WatchUpgradeProgress();
    void UpdateStorage();

    AppData::Configs::PartsShopConfig& _partShopConfig;
    std::unique_ptr<AppData::Entities::StatisticDataField> _incomeDataField;
    // Last, so the watches end before what they write.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::PartsShop
