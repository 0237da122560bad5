#pragma once

#include <memory>
#include <vector>

namespace AppData {
struct UpgradeSO;
}
namespace App::Save {
struct StageSD;
}

namespace Blueprint::Stage1 {

// What the upgrades read of the stage facade: the stage's feature upgrades in registry order and the
// stage's live save record. The full stage facade extends it.
class IStageUpgradesBP {
public:
    virtual ~IStageUpgradesBP() = default;
    virtual const std::vector<std::shared_ptr<AppData::UpgradeSO>>& AllEntities() const = 0;
    virtual App::Save::StageSD& StageSaveData() = 0;
};

} // namespace Blueprint::Stage1
