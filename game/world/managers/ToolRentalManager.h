#pragma once

#include "game/world/managers/BaseMetaDataManager.h"
#include "game/world/managers/SpawnedViews.h"
#include "game/world/managers/StageExit.h"
#include "game/world/yard/CashierComponent.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <vector>

namespace AppData::Configs {
class ToolRentalConfig;
class YardConfig;
} // namespace AppData::Configs

namespace App {
struct SceneComponentSettings;
}
namespace App::ToolRental {
class ToolRentalState;
}

namespace App::Managers {

// The tool rental in the scene: the building dressed for its level (with the buy marker until it is
// bought) and a view for every hired cashier. Its larger buildings stand only on a yard of level 3
// or more, so from rental level 2 on a smaller yard shows no rental building at all.
class ToolRentalManager final : public BaseMetaDataManager {
public:
    // Rental levels from here on need a yard above LargeYardAbove.
    static constexpr int LargeRentalFrom = 2;
    static constexpr int LargeYardAbove = 2;

    using Inject = engine::di::Inject<ToolRental::ToolRentalState&, SceneComponentSettings&,
                                      AppData::Configs::ToolRentalConfig&, AppData::Configs::YardConfig&,
                                      BuyCrossBehavior::Pool&, CashierComponent::ToolRentalPool&,
                                      engine::rx::MessageBus&>;
    ToolRentalManager(ToolRental::ToolRentalState& toolRentalState, SceneComponentSettings& sceneComponents,
                      AppData::Configs::ToolRentalConfig& toolRentalConfig,
                      AppData::Configs::YardConfig& yardConfig, BuyCrossBehavior::Pool& buyCrossPool,
                      CashierComponent::ToolRentalPool& cashierPool, engine::rx::MessageBus& bus);
    ~ToolRentalManager();

    const std::vector<CashierComponent*>& Cashiers() const { return _cashiers.Views(); }

private:
    void Apply(int level, int yardLevel);

    SceneComponentSettings& _sceneComponents;
    SpawnedViews<CashierComponent::ToolRentalPool, CashierComponent> _cashiers;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers
