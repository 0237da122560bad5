#include "game/records/SaveState.h"

#include "engine/app/DataFolder.h"
#include "engine/time/IClock.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace App::Save {

namespace {

std::string NameOf(const std::optional<std::string>& name) {
    return name ? "'" + *name + "'" : "(no name)";
}

} // namespace

SaveState::SaveState(Quillaret::Common::IFeatureLogger& logger, const SaveGameConfig& config,
                     App::IIdGenerator<std::int64_t>& idGenerator, const engine::app::DataFolder& dataFolder,
                     const engine::time::IClock& clock)
    : SaveState(logger, config, idGenerator, dataFolder, clock, {}) {}

SaveState::SaveState(Quillaret::Common::IFeatureLogger& logger, const SaveGameConfig& config,
                     App::IIdGenerator<std::int64_t>& idGenerator, const engine::app::DataFolder& dataFolder,
                     const engine::time::IClock& clock, engine::io::SaveFileOptions options)
    : _logger(logger)
    , _settings(std::make_unique<SaveSettings>(dataFolder, clock, std::move(options)))
    , _firstInstall(!_settings->FileExists()) {
    // The new game's tree is built on every start: it is what a missing file or key stands for.
    engine::io::LoadResult<SaveGameSD> loaded = _settings->Load(SaveGameSD(config, clock));
    _saveGameData = std::move(loaded.Value);
    _loadedFrom = loaded.Source;
    if (!loaded.Problem.empty()) {
        _logger.Error(loaded.Problem + (_loadedFrom == engine::io::LoadSource::Backup
                                            ? "; loaded the backup of the previous save"
                                            : "; started a new game"));
    }
    AddMissingStages(config);
    CheckRecords();
    ContinueIds(idGenerator);
}

void SaveState::DeleteSaveFile() {
    _settings->DeleteFile();
}

void SaveState::AddMissingStages(const SaveGameConfig& config) {
    for (const std::string& name : config.StageNames) {
        if (!_saveGameData.Stages.Contains(name)) {
            _saveGameData.Stages.GetOrAdd(name);
        }
    }
}

// Values that would break the code rebuilding the live objects: part conditions and tool grades that
// name no value (they index tables), picking progress outside 0..1 (1 or more would finish a pick at
// load), and scrap values that are negative or not numbers.
void SaveState::CheckRecords() {
    const auto checkParts = [&](std::vector<VehiclePartSD>& parts, const std::string& stage) {
        std::erase_if(parts, [&](const VehiclePartSD& part) {
            if (IsDefined(part.Condition)) {
                return false;
            }
            _logger.Warning("dropped saved part " + NameOf(part.Name) + " of stage '" + stage +
                            "' with unknown condition " + std::to_string(static_cast<int>(part.Condition)));
            return true;
        });
        for (VehiclePartSD& part : parts) {
            // Also maps NaN to 0.
            part.PickingProgress = part.PickingProgress > 0.0f ? std::min(part.PickingProgress, 1.0f) : 0.0f;
        }
    };
    // Lambdas below capture the name, which clang 14 does not allow for a structured binding.
    for (auto& entry : _saveGameData.Stages) {
        const std::string& stage = entry.first;
        StageSD& record = entry.second;
        checkParts(record.PartStorage, stage);
        checkParts(record.PartsShopQueue, stage);
        for (auto* vehicles : {&record.JunkVehicles, &record.JunkPickupQueue}) {
            for (JunkVehicleSD& vehicle : *vehicles) {
                checkParts(vehicle.Parts, stage);
            }
        }
        // A cube's value is paid out as money: a broken one would spoil the money for good.
        std::erase_if(record.ScrapCubes, [&](float value) {
            if (std::isfinite(value) && value >= 0.0f) {
                return false;
            }
            _logger.Warning("dropped saved scrap cube of stage '" + stage + "' worth " +
                            std::to_string(value));
            return true;
        });
        std::erase_if(record.ToolStorage, [&](const ToolSD& tool) {
            if (IsDefined(tool.Grade)) {
                return false;
            }
            _logger.Warning("dropped saved tool " + NameOf(tool.Name) + " of stage '" + stage +
                            "' with unknown grade " + std::to_string(static_cast<int>(tool.Grade)));
            return true;
        });
    }
}

void SaveState::ContinueIds(App::IIdGenerator<std::int64_t>& idGenerator) {
    std::int64_t largest = std::max<std::int64_t>(0, _saveGameData.General.LastIdGenerated);
    const auto see = [&](std::int64_t id) { largest = std::max(largest, id); };
    const auto seeParts = [&](const std::vector<VehiclePartSD>& parts) {
        for (const VehiclePartSD& part : parts) {
            see(part.Id);
            see(part.VehicleId);
        }
    };
    for (const auto& [stage, record] : _saveGameData.Stages) {
        seeParts(record.PartStorage);
        seeParts(record.PartsShopQueue);
        for (const auto* vehicles : {&record.JunkVehicles, &record.JunkPickupQueue}) {
            for (const JunkVehicleSD& vehicle : *vehicles) {
                see(vehicle.Id);
                seeParts(vehicle.Parts);
            }
        }
    }
    if (largest > _saveGameData.General.LastIdGenerated) {
        _logger.Warning("saved ids go up to " + std::to_string(largest) + ", above the saved id counter " +
                        std::to_string(_saveGameData.General.LastIdGenerated) + "; ids continue above them");
    }
    idGenerator.SetId(largest);
}

} // namespace App::Save
