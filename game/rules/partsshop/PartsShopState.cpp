/*
 * Keeps the parts department's derived figures in step with its storage, picking queue and
 * configuration. The constructor builds the storage and income field, then subscribes to their
 * changes; queue changes pass through NumberPartsInPickingQueue into a combined watch that sets
 * the owned total, and UpdateStorage turns that total into the room left and the permission to
 * add.
 */
#include "game/rules/partsshop/PartsShopState.h"

#include "game/model/configs/PartsShopConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/places/Cashier.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/upgrades/UpgradeProgress.h"

#include "engine/rx/Operators.h"
#include "engine/text/Rounding.h"

#include <utility>

namespace App::PartsShop {

namespace {

struct StorageTotals {
    // The subscriber does not read this; it is combined so that a capacity change also runs
    // UpdateStorage, which takes the capacity from the storage itself.
    std::int32_t Capacity = 0;
    std::int32_t Items = 0;
    int Queued = 0;
};

} // namespace

PartsShopState::PartsShopState(AppData::Configs::PartsShopConfig& config,
                               Blueprint::Stage1::IJunkyardBP& junkyardBP,
                               SceneComponentSettings& sceneComponents, DataFieldFactory& dataFieldFactory,
                               engine::random::IRandom& random)
    : _partStorage(junkyardBP, config, random)
    , AvailableCashiers(sceneComponents.PartsShopCashiers)
    , _partShopConfig(config)
    , _incomeDataField(dataFieldFactory.Create(0.0f)) {
    WatchUpgradeProgress();

    // Setting the number feeds the combined watch below, so queued parts count as owned before
    // they reach the storage.
    _subscriptions.Add(PickingParts.ObserveCountChanged().Subscribe([this](int count) {
        NumberPartsInPickingQueue.Set(count);
        UpdateStorage();
    }));
    _subscriptions.Add(_partShopConfig.PartsStorageProperty.Subscribe([this](float) { UpdateStorage(); }));
    _subscriptions.Add(engine::rx::CombineLatest(_partStorage.TotalCapacity, _partStorage.TotalItems,
                                                 NumberPartsInPickingQueue,
                                                 [](std::int32_t capacity, std::int32_t items, int queued) {
                                                     return StorageTotals{capacity, items, queued};
                                                 })
                           .Subscribe([this](const StorageTotals& totals) {
                               NumberOfTotalPartsOwned.Set(totals.Items + totals.Queued);
                               UpdateStorage();
                           }));
    // Fills both figures before construction ends, whether or not a watch has emitted on
    // subscribing.
    UpdateStorage();
}

PartsShopState::~PartsShopState() = default;

float PartsShopState::PartsDepartmentIncome() const {
    return _incomeDataField->Value.Value();
}

void PartsShopState::SetPartsDepartmentIncome(float value) {
    _incomeDataField->Value.Set(value);
}

// Searches container by container for this very part. Null counts as not stored, which
// ScrapPartHandler relies on.
bool PartsShopState::IsStored(const std::shared_ptr<AppData::Entities::VehiclePart>& part) const {
    if (part == nullptr) {
        return false;
    }
    for (const auto& container : _partStorage.Containers) {
        if (container->ItemInContainer(part)) {
            return true;
        }
    }
    return false;
}

void PartsShopState::WatchUpgradeProgress() {
    _subscriptions.Add(Upgrades::WatchLevelProgress(_partShopConfig.EntityUpgrades, UpgradeProgress));
}

// The room left follows the storage upgrade; the permission follows the storage's own capacity, so the
// two can differ while a container is still locked.
void PartsShopState::UpdateStorage() {
    // With an upgrade value of 10, a capacity of 8 and 8 parts owned, 2 places remain, yet adding
    // is refused because 8 is not below 8.
    const int owned = NumberOfTotalPartsOwned.Value();
    StorageRemaining.Set(
        engine::text::RoundToEven(_partShopConfig.PartsStorageProperty.Value() - static_cast<float>(owned)));
    CanAddStorageItem.Set(owned < _partStorage.TotalCapacity.Value());
}

} // namespace App::PartsShop
