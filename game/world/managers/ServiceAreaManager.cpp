/*
 * Passes each service area level to both the buy marker and the building variants, until the stage
 * is left.
 */
#include "game/world/managers/ServiceAreaManager.h"

#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/world/managers/SceneVariants.h"

namespace App::Managers {

ServiceAreaManager::ServiceAreaManager(AppData::Configs::ServiceAreaConfig& serviceAreaConfig,
                                       SceneComponentSettings& sceneComponents,
                                       BuyCrossBehavior::Pool& buyCrossPool, engine::rx::MessageBus& bus)
    : BaseMetaDataManager(buyCrossPool)
    , _sceneComponents(sceneComponents)
    , _stageExit(bus, [this] {
        // No level change may reach Apply once the marker is returned, so the watch ends first.
        _subscriptions.Dispose();
        ReturnBuyCross();
    }) {
    _subscriptions.Add(
        serviceAreaConfig.ServiceAreaLevel.Subscribe([this](std::int32_t level) { Apply(level); }));
}

ServiceAreaManager::~ServiceAreaManager() {
    // Runs while the base class still exists, since the leave step calls its ReturnBuyCross.
    _stageExit.Leave();
}

void ServiceAreaManager::Apply(int level) {
    UpdateBuyCross(level, _sceneComponents.BuyServiceArea);
    ApplyLevel(_sceneComponents.ServiceArea, level);
}

} // namespace App::Managers
