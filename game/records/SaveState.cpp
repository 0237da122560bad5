#include "game/records/SaveState.h"

#include "engine/app/DataFolder.h"
#include "engine/time/IClock.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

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
    // Everything that may fail on a saved tree runs inside the load, so a failure there sends the
    // file aside and the backup is tried, as for a file that cannot be parsed.
    const auto restore = [&](SaveGameSD& tree) {
        AddMissingStages(tree, config);
        CheckRecords(tree);
        ContinueIds(tree, idGenerator);
    };
    // The new game's tree is built on every start: it is what a missing file or key stands for.
    engine::io::LoadResult<SaveGameSD> loaded = _settings->Load(SaveGameSD(config, clock), restore);
    _saveGameData = std::move(loaded.Value);
    _loadedFrom = loaded.Source;
    if (!loaded.Problem.empty()) {
        _logger.Error(loaded.Problem + (_loadedFrom == engine::io::LoadSource::Backup
                                            ? "; loaded the backup of the previous save"
                                            : "; started a new game"));
    }
    if (_loadedFrom == engine::io::LoadSource::Default) {
        try {
            restore(_saveGameData);
        } catch (const std::exception& error) {
            _logger.Error(std::string("Setting up the new game's save tree failed: ") + error.what());
        }
    }
}

void SaveState::DeleteSaveFile() {
    _settings->DeleteFile();
}

void SaveState::AddMissingStages(SaveGameSD& tree, const SaveGameConfig& config) {
    for (const std::string& name : config.StageNames) {
        if (!tree.Stages.Contains(name)) {
            tree.Stages.GetOrAdd(name);
        }
    }
}

// Values that would break the code rebuilding the live objects: part conditions and tool grades that
// name no value (they index tables), picking progress outside 0..1 (1 or more would finish a pick at
// load), and scrap values that are negative or not numbers. A vehicle of a category that names no
// value is kept as a junk vehicle: it was paid for.
void SaveState::CheckRecords(SaveGameSD& tree) {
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
    for (auto& entry : tree.Stages) {
        const std::string& stage = entry.first;
        StageSD& record = entry.second;
        checkParts(record.PartStorage, stage);
        checkParts(record.PartsShopQueue, stage);
        for (auto* vehicles : {&record.JunkVehicles, &record.JunkPickupQueue}) {
            for (JunkVehicleSD& vehicle : *vehicles) {
                checkParts(vehicle.Parts, stage);
                if (!IsDefined(vehicle.Category)) {
                    _logger.Warning("saved vehicle " + NameOf(vehicle.Name) + " (id " + std::to_string(vehicle.Id) +
                                    ") of stage '" + stage + "' has unknown category " +
                                    std::to_string(static_cast<int>(vehicle.Category)) +
                                    "; kept as a junk vehicle");
                    vehicle.Category = JunkVehicleCategory::JunkVehicle;
                }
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

namespace {

// Calls fn(id) for every saved id that came from the id counter.
template <class Fn>
void ForEachSavedId(SaveGameSD& tree, Fn&& fn) {
    const auto parts = [&](std::vector<VehiclePartSD>& list) {
        for (VehiclePartSD& part : list) {
            fn(part.Id);
            fn(part.VehicleId);
        }
    };
    for (auto& entry : tree.Stages) {
        StageSD& record = entry.second;
        parts(record.PartStorage);
        parts(record.PartsShopQueue);
        for (auto* vehicles : {&record.JunkVehicles, &record.JunkPickupQueue}) {
            for (JunkVehicleSD& vehicle : *vehicles) {
                fn(vehicle.Id);
                parts(vehicle.Parts);
            }
        }
    }
}

} // namespace

void SaveState::ContinueIds(SaveGameSD& tree, App::IIdGenerator<std::int64_t>& idGenerator) {
    std::int64_t largest = std::max<std::int64_t>(0, tree.General.LastIdGenerated);
    ForEachSavedId(tree, [&](std::int64_t& id) { largest = std::max(largest, id); });
    if (largest > RenumberIdsAbove) {
        // Old ids in the order first met; 0 (no id) stays 0.
        std::unordered_map<std::int64_t, std::int64_t> renumbered;
        ForEachSavedId(tree, [&](std::int64_t& id) {
            if (id > 0) {
                id = renumbered.try_emplace(id, static_cast<std::int64_t>(renumbered.size()) + 1).first->second;
            }
        });
        _logger.Warning("saved ids go up to " + std::to_string(largest) + ", too near the largest id; renumbered " +
                        std::to_string(renumbered.size()) + " saved ids from 1");
        largest = static_cast<std::int64_t>(renumbered.size());
        tree.General.LastIdGenerated = largest;
    } else if (largest > tree.General.LastIdGenerated) {
        _logger.Warning("saved ids go up to " + std::to_string(largest) + ", above the saved id counter " +
                        std::to_string(tree.General.LastIdGenerated) + "; ids continue above them");
    }
    idGenerator.SetId(largest);
}

} // namespace App::Save
