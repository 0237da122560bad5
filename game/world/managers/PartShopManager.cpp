/*
 * Follows two levels and one cashier list: the department level sets the buy marker and the
 * building, the parking level touches the parking alone, and the list feeds the cashier views.
 */
#include "game/world/managers/PartShopManager.h"

#include "game/model/configs/PartsShopConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/places/Cashier.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/world/managers/SceneVariants.h"

namespace App::Managers {

PartShopManager::PartShopManager(PartsShop::PartsShopState& partsShopState,
                                 AppData::Configs::PartsShopConfig& partsShopConfig,
                                 SceneComponentSettings& sceneComponents,
                                 BuyCrossBehavior::Pool& buyCrossPool,
                                 CashierComponent::PartsShopPool& cashierPool, engine::rx::MessageBus& bus)
    : BaseMetaDataManager(buyCrossPool)
    , _sceneComponents(sceneComponents)
    , _cashiers(cashierPool)
    , _stageExit(bus, [this] {
        // Ending the watches first keeps a late level change or hire from bringing back a marker
        // or cashier that was just returned.
        _subscriptions.Dispose();
        ReturnBuyCross();
        _cashiers.ReturnAll();
    }) {
    _subscriptions.Add(partsShopConfig.PartsDepartmentLevel.Subscribe(
        [this](std::int32_t level) { ApplyDepartmentLevel(level); }));
    // Without a parking upgrade of its own the level stays 0, so following it applies level 0 once.
    _subscriptions.Add(partsShopConfig.ParkingLevel.Subscribe(
        [this](std::int32_t level) { ApplyLevel(_sceneComponents.PartsShopParking, level); }));
    _cashiers.SpawnForEach(partsShopState.Cashiers, _subscriptions);
}

PartShopManager::~PartShopManager() {
    // The base class is still whole in this destructor body, which the leave step needs for
    // ReturnBuyCross.
    _stageExit.Leave();
}

void PartShopManager::ApplyDepartmentLevel(int level) {
    UpdateBuyCross(level, _sceneComponents.BuyPartsShop);
    ApplyLevel(_sceneComponents.PartShop, level);
}

} // namespace App::Managers
