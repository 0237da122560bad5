#pragma once

#include "engine/async/Task.h"
#include "engine/di/Inject.h"

namespace engine::async {
class Scheduler;
}
namespace engine::core {
class SceneManager;
}
namespace engine::rx {
class MessageBus;
}
namespace AppData {
struct StageSO;
}
namespace App::Save {
class SaveSystem;
}

namespace App {

struct ProjectSettings;

// Leaves the current stage for another: saves everything, tells every scene subscriber to let go,
// loads the new stage scene in place of all scenes and the UI scene on top of it again.
class StageSwitch {
public:
    using Inject = engine::di::Inject<engine::core::SceneManager&, engine::async::Scheduler&,
                                      engine::rx::MessageBus&, ProjectSettings&>;
    StageSwitch(engine::core::SceneManager& scenes, engine::async::Scheduler& scheduler,
                engine::rx::MessageBus& bus, ProjectSettings& config)
        : _scenes(scenes)
        , _scheduler(scheduler)
        , _bus(bus)
        , _config(config) {}

    // A stage without a scene cannot be played: the switch is refused and nothing changes.
    bool SwitchTo(Save::SaveSystem& currentStageSaver, const AppData::StageSO& stage);
    bool IsSwitching() const { return _switching; }

private:
    engine::async::Task<void> Switch(std::string stageScene);

    engine::core::SceneManager& _scenes;
    engine::async::Scheduler& _scheduler;
    engine::rx::MessageBus& _bus;
    ProjectSettings& _config;
    bool _switching = false;
};

} // namespace App
