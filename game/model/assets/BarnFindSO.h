#pragma once

#include "game/model/assets/FeatureAssetFields.h"

namespace AppData {

// The barn finds' upgrades: EagleEye sets how often a find turns up, HelpingHand how fast its truck is.
struct BarnFindSO {
    UpgradeList AllUpgrades;
    UpgradeRef EagleEye;
    UpgradePropertyRef EagleEyeProperty;
    UpgradeRef HelpingHand;
    UpgradePropertyRef HelpingHandProperty;
};

} // namespace AppData
