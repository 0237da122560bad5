/*
 * Shows the yard variant that matches the yard level, and follows that level until the stage is
 * left.
 */
#include "game/world/managers/YardManager.h"

#include "game/model/configs/YardConfig.h"
#include "game/model/layout/SceneComponentSettings.h"
#include "game/world/managers/SceneVariants.h"

namespace App::Managers {

YardManager::YardManager(AppData::Configs::YardConfig& yardConfig, SceneComponentSettings& sceneComponents,
                         engine::rx::MessageBus& bus)
    : _sceneComponents(sceneComponents)
    , _stageExit(bus, [this] { _subscriptions.Dispose(); }) {
    _subscriptions.Add(yardConfig.YardLevel.Subscribe(
        [this](std::int32_t level) { ApplyLevel(_sceneComponents.YardLevel, level); }));
}

YardManager::~YardManager() {
    // Ends the level watch if no scene load has done so already.
    _stageExit.Leave();
}

} // namespace App::Managers
