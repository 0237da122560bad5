#pragma once

#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/app/CallbackList.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace engine::app {
class AppEvents;
}
namespace engine::async {
class Scheduler;
}
namespace engine::rx {
class MessageBus;
}
namespace AppData {
struct StageSO;
}
namespace App {
class SettingsState;
}

namespace App::Save {

class IGameClockSaveSource;
class IPerksSaveSource;
class IStageMoneySource;
class IStageRecordWriter;
class SaveState;
struct SaveGameSD;

// The stage's saver: copies the live state of its stage into the process's save tree and writes the
// whole tree. It saves every AutoSaveInterval of scaled game time, when the app goes to the background
// (not when it comes back), when it quits, and whenever SaveAll is called (the stage switch calls it
// before it publishes SceneLoadMessage). On SceneLoadMessage the stage is left: the loop ends and this
// saver writes no more, so only the current stage's saver ever writes.
//
// A failed save is logged and changes nothing on disk; the loop goes on.
//
// The sources that are not bound yet (null) leave their fields of the tree as they were read. The
// feature states that own the stage's inventory add themselves as stage record writers, which run in
// the order they were added, after the money.
class SaveSystem {
public:
    static constexpr std::chrono::milliseconds AutoSaveInterval{60'000};

    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, App::IIdGenerator<std::int64_t>&, SaveState&,
                           const AppData::StageSO&, App::SettingsState&, engine::async::Scheduler&,
                           engine::app::AppEvents&, engine::rx::MessageBus&, IGameClockSaveSource*,
                           IPerksSaveSource*, IStageMoneySource*>;
    SaveSystem(Quillaret::Common::IFeatureLogger& logger, App::IIdGenerator<std::int64_t>& idGenerator,
               SaveState& saveState, const AppData::StageSO& stage, App::SettingsState& settings,
               engine::async::Scheduler& scheduler, engine::app::AppEvents& appEvents,
               engine::rx::MessageBus& bus, IGameClockSaveSource* clock, IPerksSaveSource* perks,
               IStageMoneySource* money);
    ~SaveSystem();
    SaveSystem(const SaveSystem&) = delete;
    SaveSystem& operator=(const SaveSystem&) = delete;

    // Copies the live state into the tree and writes it. False (with an Error line) when the file could
    // not be written or a source failed; false (with a Warning) once the stage has been left.
    bool SaveAll();

    // `writer` must live as long as this saver.
    void AddStageRecordWriter(IStageRecordWriter& writer);

    // False once SceneLoadMessage has been published.
    bool StageActive() const { return _stageActive; }

    // The whole tree, at Info level: settings, general, collected missions, perks with their cards,
    // statistics, then the game clock's dates.
    void LogSaveData();

private:
    void SetSettingData();
    void SetGeneralData();
    void SetPerkData();
    void SetStageSettingsData();
    void SetStageData();
    engine::async::Task<> AutoSave(engine::async::CancellationToken token);
    void LeaveStage();

    Quillaret::Common::IFeatureLogger& _logger;
    App::IIdGenerator<std::int64_t>& _idGenerator;
    SaveState& _saveState;
    SaveGameSD& _tree;
    const AppData::StageSO& _stage;
    App::SettingsState& _settings;
    engine::async::Scheduler& _scheduler;
    engine::app::AppEvents& _appEvents;
    IGameClockSaveSource* _clock;
    IPerksSaveSource* _perks;
    IStageMoneySource* _money;
    std::vector<IStageRecordWriter*> _stageWriters;

    engine::async::CancellationSource _stageLeft;
    engine::rx::Subscription _sceneLoad;
    engine::app::CallbackHandle _pauseHook;
    engine::app::CallbackHandle _quitHook;
    bool _stageActive = true;
};

} // namespace App::Save
