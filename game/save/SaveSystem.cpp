/*
 * Gathers the running stage's state into the save tree and has it written on a timer, on pause and
 * on quit. SaveAll does the work for all three: it fills the tree section by section from the
 * settings, the id generator, the optional clock, perks and money sources and the registered
 * writers, then hands it to the save settings. A scene load or the destructor ends the stage; from
 * then on the hooks are removed, the timer is cancelled and SaveAll refuses.
 */
#include "game/save/SaveSystem.h"

#include "game/frame/SettingsState.h"
#include "game/model/assets/StageSO.h"
#include "game/records/IGameClockSaveSource.h"
#include "game/records/IPerksSaveSource.h"
#include "game/records/IStageMoneySource.h"
#include "game/records/IStageRecordWriter.h"
#include "game/records/SaveState.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/app/AppEvents.h"
#include "engine/async/Scheduler.h"
#include "engine/rx/MessageBus.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>

namespace App::Save {

SaveSystem::SaveSystem(Quillaret::Common::IFeatureLogger& logger,
                       App::IIdGenerator<std::int64_t>& idGenerator, SaveState& saveState,
                       const AppData::StageSO& stage, App::SettingsState& settings,
                       engine::async::Scheduler& scheduler, engine::app::AppEvents& appEvents,
                       engine::rx::MessageBus& bus, IGameClockSaveSource* clock, IPerksSaveSource* perks,
                       IStageMoneySource* money)
    : _logger(logger)
    , _idGenerator(idGenerator)
    , _saveState(saveState)
    , _tree(saveState.SaveGameData())
    , _stage(stage)
    , _settings(settings)
    , _scheduler(scheduler)
    , _appEvents(appEvents)
    , _clock(clock)
    , _perks(perks)
    , _money(money) {
    // Leaving does not save, so progress to be kept must be saved before the scene load message
    // goes out.
    _sceneLoad = bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { LeaveStage(); });
    // Only entering the pause saves; the call that reports the resume does nothing.
    _pauseHook = _appEvents.OnPause([this](bool paused) {
        if (paused) {
            SaveAll();
        }
    });
    _quitHook = _appEvents.OnQuit([this] { SaveAll(); });
    // The loop receives the token that LeaveStage cancels, which is what ends it.
    _scheduler.Spawn(AutoSave(_stageLeft.Token()));
}

// The hooks, the subscription and the auto save loop all use this object, so they must be released
// before it goes.
SaveSystem::~SaveSystem() {
    LeaveStage();
}

// Can be called more than once: the scene load usually comes first and the destructor then finds
// the flag cleared and returns.
void SaveSystem::LeaveStage() {
    if (!_stageActive) {
        return;
    }
    // Cleared before the rest is torn down, so a SaveAll or a second LeaveStage arriving meanwhile
    // stops at its own check.
    _stageActive = false;
    _stageLeft.Cancel();
    _appEvents.Remove(_pauseHook);
    _appEvents.Remove(_quitHook);
    _sceneLoad.Dispose();
}

// Waits before it saves, so the first auto save comes one full interval after construction.
engine::async::Task<> SaveSystem::AutoSave(engine::async::CancellationToken token) {
    while (true) {
        // A cancelled wait throws here, so nothing below runs once the stage is left.
        co_await _scheduler.Delay(AutoSaveInterval, token);
        SaveAll();
        _logger.Trace("AutoSaved");
    }
}

// Keeps a bare pointer without taking ownership, so the writer must stay alive as long as saves
// can happen. A writer added twice writes twice.
void SaveSystem::AddStageRecordWriter(IStageRecordWriter& writer) {
    _stageWriters.push_back(&writer);
}

bool SaveSystem::SaveAll() {
    if (!_stageActive) {
        _logger.Warning("not saving: stage " + _stage.Name + " has been left");
        return false;
    }
    // The tree is handed over only after every section is filled, so an exception from a source or
    // writer skips the write; it is logged and reported as false rather than thrown into the hooks
    // or the loop.
    try {
        SetSettingData();
        SetGeneralData();
        SetPerkData();
        SetStageSettingsData();
        SetStageData();
        _saveState.Settings().Save(_tree);
    } catch (const std::exception& error) {
        _logger.Error(std::string("Saving the game failed: ") + error.what());
        return false;
    }
    _logger.Info("Game Saved In Folder: " + _saveState.Settings().Folder().string());
    return true;
}

void SaveSystem::SetSettingData() {
    _tree.Settings.Music = _settings.MusicEnabled.Value();
    _tree.Settings.Sound = _settings.SoundEnabled.Value();
}

// Without a clock the launch date and the hours played keep the values already in the tree.
void SaveSystem::SetGeneralData() {
    if (_clock) {
        _tree.General.LastLaunchedDate = _clock->LastTimeGameLaunched();
    }
    // Every save uses up one id, so the counter resumes above anything handed out before it.
    _tree.General.LastIdGenerated = _idGenerator.GenerateId();
    if (_clock) {
        _tree.General.HoursPlayed = _clock->TotalHoursPlayed();
    }
}

// The perks section draws on two independent sources; when one is absent its fields keep their
// earlier values while the other's are still updated.
void SaveSystem::SetPerkData() {
    if (_perks) {
        _tree.Perks.Gems = _perks->Gems();
        _tree.Perks.Cards = _perks->PurchasedCards();
        _tree.Perks.OfflineIncomePerHour = _perks->OfflineIncomePerHour();
    }
    if (_clock) {
        _tree.Perks.LastDailyRewardDate = _clock->LastTimeRewarded();
        _tree.Perks.LastOfflineRewardDate = _clock->LastTimeRewardedOfflineEarnings();
    }
    if (_perks) {
        _tree.Perks.ClaimedDailyRewards = _perks->ClaimedDailyRewards();
    }
}

void SaveSystem::SetStageSettingsData() {
    _tree.StageSettings.LastStage = _stage.Name;
    std::vector<std::string>& unlocked = _tree.StageSettings.UnlockedStages;
    // Keeps each stage name from being added twice: saving the same stage ten times adds it at
    // most once.
    if (std::find(unlocked.begin(), unlocked.end(), _stage.Name) == unlocked.end()) {
        unlocked.push_back(_stage.Name);
    }
}

void SaveSystem::SetStageData() {
    StageSD& record = _saveState.StageRecord(_stage.Name);
    if (_money) {
        record.Money = _money->Money();
    }
    // Writers run in the order they were added and after the money is set, so a later one sees,
    // and can overwrite, what came before in the shared record.
    for (IStageRecordWriter* writer : _stageWriters) {
        writer->Write(record);
    }
}

// Logs the tree as it stands without refreshing it first, so changes since the last save do not
// appear in the tree's sections.
void SaveSystem::LogSaveData() {
    const auto date = [](const engine::time::DateTime& value) { return value.ToString(); };
    _logger.Info(fmt::format("Settings: Music {}, Sound {}", _tree.Settings.Music, _tree.Settings.Sound));
    const GeneralSD& general = _tree.General;
    _logger.Info(
        fmt::format("General: InstallDate {}, LastLaunchedDate {}, HoursPlayed {}, LastIdGenerated {}",
                    date(general.InstallDate), date(general.LastLaunchedDate), general.HoursPlayed,
                    general.LastIdGenerated));
    for (const auto& [name, stage] : _tree.Stages) {
        _logger.Info(
            fmt::format("Stage {}: CollectedMissions [{}]", name, fmt::join(stage.CollectedMissions, ", ")));
    }
    const PerksSD& perks = _tree.Perks;
    _logger.Info(fmt::format("Perks: Gems {}, ClaimedDailyRewards {}, OfflineIncomePerHour {}, "
                             "LastDailyRewardDate {}, LastOfflineRewardDate {}",
                             perks.Gems, perks.ClaimedDailyRewards, perks.OfflineIncomePerHour,
                             date(perks.LastDailyRewardDate), date(perks.LastOfflineRewardDate)));
    // A card without a name is logged with an empty one.
    for (const CardSD& card : perks.Cards) {
        _logger.Info(
            fmt::format("Card {}: Level {}, Setting {}", card.Name.value_or(""), card.Level, card.Setting));
    }
    for (const auto& [name, stage] : _tree.Stages) {
        const StatisticsSD& s = stage.Statistics;
        _logger.Info(fmt::format(
            "Stage {}: MoneyTotal {}, VehiclesPurchasedTotal {}, BarnFindsAcceptedTotal {}, "
            "VehiclesCrushedTotal {}, "
            "ScrapRecycledTotal {}, ToolsPurchasedTotal {}, ToolsRentedTotal {}, ToolsUsedTotal {}, "
            "CheckoutPartsSoldTotal {}, PartsShopPartsSoldTotal {}, AllPartsSoldTotal {}, "
            "PartsInStorageTotal {}, "
            "ToolsInStorageTotal {}, CheckoutCustomersTotal {}",
            name, s.MoneyTotal, s.VehiclesPurchasedTotal, s.BarnFindsAcceptedTotal, s.VehiclesCrushedTotal,
            s.ScrapRecycledTotal, s.ToolsPurchasedTotal, s.ToolsRentedTotal, s.ToolsUsedTotal,
            s.CheckoutPartsSoldTotal, s.PartsShopPartsSoldTotal, s.AllPartsSoldTotal, s.PartsInStorageTotal,
            s.ToolsInStorageTotal, s.CheckoutCustomersTotal));
    }
    // These values come from the live clock, not from the tree, so they can be newer than the
    // dates logged above.
    if (_clock) {
        _logger.Info(fmt::format("Clock: LastTimeGameLaunched {}, LastTimeRewarded {}, "
                                 "LastTimeRewardedOfflineEarnings {}, TotalHoursPlayed {}",
                                 date(_clock->LastTimeGameLaunched()), date(_clock->LastTimeRewarded()),
                                 date(_clock->LastTimeRewardedOfflineEarnings()),
                                 _clock->TotalHoursPlayed()));
    }
}

} // namespace App::Save
