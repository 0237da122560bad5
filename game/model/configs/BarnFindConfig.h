#pragma once

#include "engine/di/Inject.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace AppData {
struct BarnFindSO;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace Blueprint::Stage1 {
class IJunkyardBP;
}

namespace AppData::Configs {

// The barn finds' tuning: EagleEye sets how often a find turns up (seconds between finds), HelpingHand
// how fast its truck drives.
class BarnFindConfig {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, App::Upgrades::UpgradeState&>;
    BarnFindConfig(Blueprint::Stage1::IJunkyardBP& junkyardBP, App::Upgrades::UpgradeState& upgradeState);
    BarnFindConfig(const BarnFindConfig&) = delete;
    BarnFindConfig& operator=(const BarnFindConfig&) = delete;

    Upgrades::EntityUpgrade& EagleEyeUpgrade;
    Upgrades::EntityUpgrade& HelpingHandUpgrade;
    const engine::rx::IReadOnlyReactiveProperty<float>& EagleEyeProperty;
    const engine::rx::IReadOnlyReactiveProperty<float>& HelpingHandProperty;

private:
    BarnFindConfig(const BarnFindSO& asset, App::Upgrades::UpgradeState& upgradeState);
};

} // namespace AppData::Configs
