#pragma once

#include "game/world/managers/StageExit.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

namespace AppData::Configs {
class YardConfig;
}

namespace App {
struct SceneComponentSettings;
}

namespace App::Managers {

// Dresses the yard for its level: the yard variant of the current level is shown, the others hidden.
class YardManager final {
public:
    using Inject =
        engine::di::Inject<AppData::Configs::YardConfig&, SceneComponentSettings&, engine::rx::MessageBus&>;
    YardManager(AppData::Configs::YardConfig& yardConfig, SceneComponentSettings& sceneComponents,
                engine::rx::MessageBus& bus);
    ~YardManager();
    YardManager(const YardManager&) = delete;
    YardManager& operator=(const YardManager&) = delete;

private:
    SceneComponentSettings& _sceneComponents;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers
