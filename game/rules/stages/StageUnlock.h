#pragma once

#include <cstdint>
#include <string_view>

namespace AppData {
struct StageSO;
}
namespace App {
class StageState;
}
namespace App::Save {
class SaveState;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Stages {

// Another stage opens when the running stage holds at least its price and its stars, or when the save
// lists it as unlocked. The price is a threshold: nothing is paid. A NaN purse never covers a price.
bool MeetsRequirements(float cost, std::int32_t requiredStars, float money, std::int32_t stars, bool unlocked);

// Whether the save lists the stage as unlocked (every stage the game has been saved in).
bool IsUnlocked(const Save::SaveState& saveState, std::string_view stageName);

// The one check before the game leaves the running stage for `stage`: a placeholder, a stage without
// a scene, the running stage itself and a stage whose requirements the running stage does not meet
// are refused with a warning through `logger`, and the caller changes nothing.
bool CanPlay(const AppData::StageSO& stage, const StageState& stageState, const Upgrades::UpgradeState& upgrades,
             const Save::SaveState& saveState, Quillaret::Common::IFeatureLogger& logger);

} // namespace App::Stages
