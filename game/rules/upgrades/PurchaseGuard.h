#pragma once

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App {
class StageState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Upgrades {

// The one check every purchase of an upgrade level makes before it does any feature work (hiring,
// adding a machine, opening spots) and before the completion pays: the upgrade must be below its
// top level and the stage's money must cover its price. A refusal logs a warning through `logger`
// and changes nothing; the caller then replies false or null.
bool CanPurchase(const AppData::Upgrades::EntityUpgrade& upgrade, const StageState& stageState,
                 Quillaret::Common::IFeatureLogger& logger);

} // namespace App::Upgrades
