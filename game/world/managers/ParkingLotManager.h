#pragma once

#include "game/world/managers/StageExit.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

namespace AppData::Configs {
class ParkingConfig;
}

namespace App {
struct SceneComponentSettings;
}

namespace App::Managers {

// Dresses the customer parking for its level: the parking variant of the current level is shown, the others
// hidden.
class ParkingLotManager final {
public:
    using Inject = engine::di::Inject<AppData::Configs::ParkingConfig&, SceneComponentSettings&,
                                      engine::rx::MessageBus&>;
    ParkingLotManager(AppData::Configs::ParkingConfig& parkingConfig, SceneComponentSettings& sceneComponents,
                      engine::rx::MessageBus& bus);
    ~ParkingLotManager();
    ParkingLotManager(const ParkingLotManager&) = delete;
    ParkingLotManager& operator=(const ParkingLotManager&) = delete;

private:
    SceneComponentSettings& _sceneComponents;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers
