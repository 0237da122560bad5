#include "game/save/StageSwitch.h"

#include "game/model/assets/ProjectSettings.h"
#include "game/model/assets/StageSO.h"
#include "game/save/SaveSystem.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/async/Scheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/rx/MessageBus.h"

#include <string>

namespace App {

bool StageSwitch::SwitchTo(Save::SaveSystem& currentStageSaver, const AppData::StageSO& stage) {
    if (_switching || stage.Scene.empty()) {
        engine::io::Log::Warning("StageSwitch: unable to switch to stage " + stage.Name);
        return false;
    }
    _switching = true;
    // A failed save is logged by the saver and does not stop the switch.
    currentStageSaver.SaveAll();
    _bus.Publish(Quillaret::Common::SceneLoadMessage{});
    _scheduler.Spawn(Switch(stage.Scene));
    return true;
}

engine::async::Task<void> StageSwitch::Switch(std::string stageScene) {
    // The frame keeps the operations alive and the predicates only point to them: g++ 12 destroys a
    // shared_ptr captured by a temporary lambda in a co_await twice.
    const auto stageLoad = _scenes.LoadScene(stageScene, engine::core::LoadSceneMode::Single);
    const engine::core::SceneOperation* stageOperation = stageLoad.get();
    co_await _scheduler.WaitUntil([stageOperation] { return stageOperation->IsDone(); });
    const auto uiLoad = _scenes.LoadScene(_config.UIScene, engine::core::LoadSceneMode::Additive);
    const engine::core::SceneOperation* uiOperation = uiLoad.get();
    co_await _scheduler.WaitUntil([uiOperation] { return uiOperation->IsDone(); });
    _switching = false;
}

} // namespace App
