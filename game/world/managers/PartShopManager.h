#pragma once

#include "game/world/managers/BaseMetaDataManager.h"
#include "game/world/managers/SpawnedViews.h"
#include "game/world/managers/StageExit.h"
#include "game/world/yard/CashierComponent.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <vector>

namespace AppData::Configs {
class PartsShopConfig;
}

namespace App {
struct SceneComponentSettings;
}
namespace App::PartsShop {
class PartsShopState;
}

namespace App::Managers {

// The parts department in the scene: the building dressed for its level (with the buy marker until
// it is bought), its parking dressed for the parking level, and a view for every hired cashier.
class PartShopManager final : public BaseMetaDataManager {
public:
    using Inject = engine::di::Inject<PartsShop::PartsShopState&, AppData::Configs::PartsShopConfig&,
                                      SceneComponentSettings&, BuyCrossBehavior::Pool&,
                                      CashierComponent::PartsShopPool&, engine::rx::MessageBus&>;
    PartShopManager(PartsShop::PartsShopState& partsShopState,
                    AppData::Configs::PartsShopConfig& partsShopConfig,
                    SceneComponentSettings& sceneComponents, BuyCrossBehavior::Pool& buyCrossPool,
                    CashierComponent::PartsShopPool& cashierPool, engine::rx::MessageBus& bus);
    ~PartShopManager();

    const std::vector<CashierComponent*>& Cashiers() const { return _cashiers.Views(); }

private:
    void ApplyDepartmentLevel(int level);

    SceneComponentSettings& _sceneComponents;
    SpawnedViews<CashierComponent::PartsShopPool, CashierComponent> _cashiers;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers
