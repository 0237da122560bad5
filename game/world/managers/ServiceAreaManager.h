#pragma once

#include "game/world/managers/BaseMetaDataManager.h"
#include "game/world/managers/StageExit.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

namespace AppData::Configs {
class ServiceAreaConfig;
}

namespace App {
struct SceneComponentSettings;
}

namespace App::Managers {

// Dresses the service area for its level, with the buy marker while it is not bought.
class ServiceAreaManager final : public BaseMetaDataManager {
public:
    using Inject = engine::di::Inject<AppData::Configs::ServiceAreaConfig&, SceneComponentSettings&,
                                      BuyCrossBehavior::Pool&, engine::rx::MessageBus&>;
    ServiceAreaManager(AppData::Configs::ServiceAreaConfig& serviceAreaConfig,
                       SceneComponentSettings& sceneComponents, BuyCrossBehavior::Pool& buyCrossPool,
                       engine::rx::MessageBus& bus);
    ~ServiceAreaManager();

private:
    void Apply(int level);

    SceneComponentSettings& _sceneComponents;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers
