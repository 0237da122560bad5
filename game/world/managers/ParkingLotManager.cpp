/*
 * Keeps the variant objects of the customer parking in step with the checkout parking level until
 * the stage is left.
 */
#include "game/world/managers/ParkingLotManager.h"

#include "game/model/configs/ParkingConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/world/managers/SceneVariants.h"

namespace App::Managers {

ParkingLotManager::ParkingLotManager(AppData::Configs::ParkingConfig& parkingConfig,
                                     SceneComponentSettings& sceneComponents, engine::rx::MessageBus& bus)
    : _sceneComponents(sceneComponents)
    , _stageExit(bus, [this] { _subscriptions.Dispose(); }) {
    // With three variants, level 1 shows the second one; level 3 matches no index and hides them
    // all.
    _subscriptions.Add(parkingConfig.CheckoutParkingLevel.Subscribe(
        [this](std::int32_t level) { ApplyLevel(_sceneComponents.CheckoutParking, level); }));
}

ParkingLotManager::~ParkingLotManager() {
    _stageExit.Leave();
}

} // namespace App::Managers
