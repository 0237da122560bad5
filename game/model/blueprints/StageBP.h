/*
 * Declares the stage blueprint, which mixes three kinds of data: containers it owns, assets it
 * shares, and objects it merely refers to. The owned tool lists and names are fixed at
 * construction unless a setter replaces them, while the upgrades and cards follow the objects they
 * come from. The save record is reached through a pointer, so the stage can be switched to another
 * record.
 */
#pragma once

#include "game/model/blueprints/IStageBP.h"

#include "engine/di/Inject.h"

namespace AppData {
// Declarations are enough here, because the class uses these types through pointers and
// references; the source file includes the full definitions.
struct StageSO;
struct StageJunkVehiclesSO;
struct StageToolsSO;
struct VehiclePartsSO;
struct StageMissionsSO;
} // namespace AppData
namespace App::Save {
class SaveState;
}

namespace Blueprint::Stage1 {

class ICardsBP;

// Puts the stage's assets together once, when the stage scene is built.
class StageBP final : public IStageBP {
public:
    using Inject =
        engine::di::Inject<App::Save::SaveState&, std::shared_ptr<AppData::StageSO>, IJunkyardBP&, ICardsBP&,
                           std::shared_ptr<AppData::StageJunkVehiclesSO>,
                           std::shared_ptr<AppData::StageToolsSO>, std::shared_ptr<AppData::VehiclePartsSO>,
                           std::shared_ptr<AppData::StageMissionsSO>>;
    // The stage record comes from the save tree (one with new-stage values when the tree has none).
    // Throws std::invalid_argument when an asset is missing.
    StageBP(App::Save::SaveState& saveState, std::shared_ptr<AppData::StageSO> stage, IJunkyardBP& junkyardBP,
            ICardsBP& cardsBP, std::shared_ptr<AppData::StageJunkVehiclesSO> junkVehicles,
            std::shared_ptr<AppData::StageToolsSO> tools, std::shared_ptr<AppData::VehiclePartsSO> parts,
            std::shared_ptr<AppData::StageMissionsSO> missions);

    const JunkVehicleList& JunkVehicles() const override;
    const JunkVehicleList& BarnFinds() const override;
    const std::vector<AppData::MissionSO>& Missions() const override;
    const AppData::UpgradeList& AllEntities() const override;
    const ToolList& BestToolsBP() const override { return _bestTools; }
    // Replaces this list alone. AllTools is a separate copy made in the constructor, so a caller
    // that wants the joined list to match sets it through SetAllTools.
    void SetBestToolsBP(ToolList value) override { _bestTools = std::move(value); }
    const ToolList& BetterToolsBP() const override { return _betterTools; }
    void SetBetterToolsBP(ToolList value) override { _betterTools = std::move(value); }
    const AppData::UpgradeList& Cards() const override;
    const ToolList& GoodToolsBP() const override { return _goodTools; }
    void SetGoodToolsBP(ToolList value) override { _goodTools = std::move(value); }
    const ToolList& AllTools() const override { return _allTools; }
    void SetAllTools(ToolList value) override { _allTools = std::move(value); }
    IJunkyardBP& JunkyardBP() const override { return _junkyard; }
    float StageProgress(int currentUpgrades) const override;
    const std::vector<std::string>& JunkVehicleNames() const override { return _junkVehicleNames; }
    const std::vector<std::string>& BarnFindVehicleNames() const override { return _barnFindVehicleNames; }
    const PartsByName& AllParts() const override { return _allParts; }
    // Callers get the record itself, so what they write goes straight into it.
    App::Save::StageSD& StageSaveData() override { return *_stageSaveData; }
    // Stores the address and takes no ownership: the record must outlive this object or the next
    // call. References returned earlier by StageSaveData still refer to the old record.
    void SetStageSaveData(App::Save::StageSD& value) override { _stageSaveData = &value; }

private:
    App::Save::StageSD* _stageSaveData; // the live record in the save tree, never null
    // Neither this object nor the cards object below is owned, so both must outlive the stage.
    IJunkyardBP& _junkyard;
    ICardsBP& _cards;
    // Kept because JunkVehicles and BarnFinds return references into this asset; the missions
    // asset below is kept for the same reason.
    std::shared_ptr<AppData::StageJunkVehiclesSO> _junkVehicles;
    std::shared_ptr<AppData::StageMissionsSO> _missions;
    // Sorted by name. The std::less<> comparator lets a lookup use a string view or literal
    // without building a std::string.
    PartsByName _allParts;
    ToolList _goodTools;
    ToolList _betterTools;
    ToolList _bestTools;
    ToolList _allTools;
    // Taken once from the vehicle lists, in the same order; a later change to a vehicle's name
    // does not reach these copies.
    std::vector<std::string> _junkVehicleNames;
    std::vector<std::string> _barnFindVehicleNames;
};

} // namespace Blueprint::Stage1
