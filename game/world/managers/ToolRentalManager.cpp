/*
 * Combines the rental level with the yard level to choose the building, and gives each hired
 * cashier a view until the stage is left.
 */
#include "game/world/managers/ToolRentalManager.h"

#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/configs/YardConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/places/Cashier.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/world/managers/SceneVariants.h"

#include "engine/rx/Operators.h"

#include <utility>

namespace App::Managers {

ToolRentalManager::ToolRentalManager(ToolRental::ToolRentalState& toolRentalState,
                                     SceneComponentSettings& sceneComponents,
                                     AppData::Configs::ToolRentalConfig& toolRentalConfig,
                                     AppData::Configs::YardConfig& yardConfig,
                                     BuyCrossBehavior::Pool& buyCrossPool,
                                     CashierComponent::ToolRentalPool& cashierPool,
                                     engine::rx::MessageBus& bus)
    : BaseMetaDataManager(buyCrossPool)
    , _sceneComponents(sceneComponents)
    , _cashiers(cashierPool)
    , _stageExit(bus, [this] {
        // The watches go first, so neither a level change nor a hire can undo the two returns
        // below.
        _subscriptions.Dispose();
        ReturnBuyCross();
        _cashiers.ReturnAll();
    }) {
    // Either level changing runs Apply with the latest pair, so a yard upgrade alone can bring out
    // a rental building that did not fit before.
    _subscriptions.Add(
        engine::rx::CombineLatest(
            toolRentalConfig.ToolRentalLevel, yardConfig.YardLevel,
            [](std::int32_t level, std::int32_t yardLevel) { return std::pair<int, int>(level, yardLevel); })
            .Subscribe([this](const std::pair<int, int>& levels) { Apply(levels.first, levels.second); }));
    _cashiers.SpawnForEach(toolRentalState.Cashiers, _subscriptions);
}

ToolRentalManager::~ToolRentalManager() {
    _stageExit.Leave();
}

void ToolRentalManager::Apply(int level, int yardLevel) {
    UpdateBuyCross(level, _sceneComponents.BuyToolRental);
    // Rental level 1 fits any yard, as 1 < 2. Level 2 on yard level 2 fails both tests and hides
    // every variant; on yard level 3 it passes, as 3 > 2, and variant 2 is shown.
    const bool fits = level < LargeRentalFrom || yardLevel > LargeYardAbove;
    ApplyVariants(_sceneComponents.ToolRental, [level, fits](int index) { return index == level && fits; });
}

} // namespace App::Managers
