#pragma once

#include "engine/rx/ReactiveCollection.h"

#include <memory>
#include <vector>

namespace AppData::Entities {
class Cashier;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}

namespace App {

// Why a desk could not be hired.
enum class DeskHireRefusal { None, NoUpgradeLeft, NoFreeDesk };

struct DeskHire {
    // The upgrade whose desk went into service; null when refused.
    AppData::Upgrades::EntityUpgrade* Upgrade = nullptr;
    DeskHireRefusal Refusal = DeskHireRefusal::None;
};

// Puts a free desk into service, the same way for the checkout, the parts department and the tool
// rental: the desk of `wanted` when it is free, else the desk of the first cashier upgrade not bought
// yet (level 0). The desk leaves `available` before `working` announces it, so a desk is never both
// free and working.
DeskHire HireDesk(std::vector<std::shared_ptr<AppData::Entities::Cashier>>& available,
                  engine::rx::ReactiveCollection<std::shared_ptr<AppData::Entities::Cashier>>& working,
                  const std::vector<AppData::Upgrades::EntityUpgrade*>& cashierUpgrades,
                  AppData::Upgrades::EntityUpgrade* wanted);

} // namespace App
