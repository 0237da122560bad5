#pragma once

#include "game/model/assets/FeatureAssetFields.h"
#include "game/model/upgrades/IStageUpgradesBP.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AppData {
struct JunkVehicleSO;
struct JunkVehiclePartSO;
struct MissionSO;
struct ToolSO;
} // namespace AppData

namespace Blueprint::Stage1 {

class IJunkyardBP;

using JunkVehicleList = std::vector<std::shared_ptr<AppData::JunkVehicleSO>>;
using ToolList = std::vector<std::shared_ptr<AppData::ToolSO>>;
using PartsByName = std::map<std::string, std::shared_ptr<AppData::JunkVehiclePartSO>, std::less<>>;

// The stage as a whole: its vehicles, parts, tools, missions, upgrades, cards and live save record.
class IStageBP : public IStageUpgradesBP {
public:
    virtual const JunkVehicleList& JunkVehicles() const = 0;
    virtual const JunkVehicleList& BarnFinds() const = 0;
    virtual const std::vector<AppData::MissionSO>& Missions() const = 0;
    const AppData::UpgradeList& AllEntities() const override = 0;
    virtual const ToolList& BestToolsBP() const = 0;
    virtual void SetBestToolsBP(ToolList value) = 0;
    virtual const ToolList& BetterToolsBP() const = 0;
    virtual void SetBetterToolsBP(ToolList value) = 0;
    virtual const AppData::UpgradeList& Cards() const = 0;
    virtual const ToolList& GoodToolsBP() const = 0;
    virtual void SetGoodToolsBP(ToolList value) = 0;
    // Good, then better, then best tools.
    virtual const ToolList& AllTools() const = 0;
    virtual void SetAllTools(ToolList value) = 0;
    virtual IJunkyardBP& JunkyardBP() const = 0;
    // The share of the stage's feature levels that `currentUpgrades` levels make; 0 for a stage without
    // feature levels.
    virtual float StageProgress(int currentUpgrades) const = 0;
    virtual const std::vector<std::string>& JunkVehicleNames() const = 0;
    virtual const std::vector<std::string>& BarnFindVehicleNames() const = 0;
    virtual const PartsByName& AllParts() const = 0;
    App::Save::StageSD& StageSaveData() override = 0;
    virtual void SetStageSaveData(App::Save::StageSD& value) = 0;
};

} // namespace Blueprint::Stage1
