#pragma once

#include "game/records/SaveGameConfig.h"
#include "game/records/SaveGameSD.h"
#include "game/records/SaveSettings.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/di/Inject.h"
#include "engine/io/SaveFile.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine::app {
class DataFolder;
}
namespace engine::time {
class IClock;
}

namespace App::Save {

// The owner of the save tree for the whole process. The constructor reads the tree once (or builds a
// new game's tree), and everything that reads saved values reads them from SaveGameData, which is never
// replaced; the stage's saver writes the live state back into it.
//
// Loading is safe: a damaged file is moved aside and logged, and the backup or else a new tree is used
// (FirstInstall stays false then, since there was a file); every configured stage gets a record; and
// the id counter continues above every id the file holds, so no id is handed out twice. Whatever fails
// while the tree is read or checked makes the file count as damaged, so the backup is tried next.
//
// Ids too near the largest one (above RenumberIdsAbove) would stop the game once the counter ran out:
// the saved ids are then renumbered from 1, each old id to the same new one, so a part still names its
// vehicle.
class SaveState {
public:
    static constexpr std::int64_t RenumberIdsAbove = std::int64_t{1} << 62;

    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, const SaveGameConfig&,
                                      App::IIdGenerator<std::int64_t>&, const engine::app::DataFolder&,
                                      const engine::time::IClock&>;
    SaveState(Quillaret::Common::IFeatureLogger& logger, const SaveGameConfig& config,
              App::IIdGenerator<std::int64_t>& idGenerator, const engine::app::DataFolder& dataFolder,
              const engine::time::IClock& clock);
    // `options` reach the save file as they are (tests inject write failures there).
    SaveState(Quillaret::Common::IFeatureLogger& logger, const SaveGameConfig& config,
              App::IIdGenerator<std::int64_t>& idGenerator, const engine::app::DataFolder& dataFolder,
              const engine::time::IClock& clock, engine::io::SaveFileOptions options);
    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;

    SaveGameSD& SaveGameData() { return _saveGameData; }
    const SaveGameSD& SaveGameData() const { return _saveGameData; }

    // True when there was no save file when the process started; never changes.
    const engine::rx::IReadOnlyReactiveProperty<bool>& FirstInstall() const { return _firstInstall; }
    // Set by the reward rules; not saved.
    engine::rx::ReactiveProperty<bool> CanCollectDailyReward{false};
    engine::rx::ReactiveProperty<bool> CollectedDailyReward{false};

    // Where the tree came from at start.
    engine::io::LoadSource LoadedFrom() const { return _loadedFrom; }

    // The record of a stage; one with the new-stage defaults is added when the tree has none.
    StageSD& StageRecord(std::string_view stageName) { return _saveGameData.Stages.GetOrAdd(stageName); }

    // The save file the tree is read from and written to.
    SaveSettings& Settings() { return *_settings; }
    const SaveSettings& Settings() const { return *_settings; }

    // Deletes the save file and its backup; the tree in memory stays as it is, so the next save writes
    // a whole file again.
    void DeleteSaveFile();

private:
    static void AddMissingStages(SaveGameSD& tree, const SaveGameConfig& config);
    void CheckRecords(SaveGameSD& tree);
    void ContinueIds(SaveGameSD& tree, App::IIdGenerator<std::int64_t>& idGenerator);

    Quillaret::Common::IFeatureLogger& _logger;
    std::unique_ptr<SaveSettings> _settings;
    engine::rx::ReactiveProperty<bool> _firstInstall;
    engine::io::LoadSource _loadedFrom = engine::io::LoadSource::Default;
    SaveGameSD _saveGameData;
};

} // namespace App::Save
