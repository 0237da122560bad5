#pragma once

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App {
class StageState;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Upgrades {

// Hires the desk of a cashier upgrade bought at level 0; replies the upgrade whose desk went into
// service, or null when none did.
using HireDesk = AppData::Upgrades::EntityUpgrade* (*)(engine::mediator::Mediator& mediator,
                                                       AppData::Upgrades::EntityUpgrade& bought);

// Buys a level of a desk's cashier upgrade, the same way for the checkout, the parts department and
// the tool rental: the purchase guard first; the first level hires the desk, and when the bought desk
// has no free seat another desk may be hired in its place, whose upgrade is then the one that rises
// (else the desks in service and the saved levels disagree). No desk at all levels the upgrade bought.
// Replies the upgrade levelled, or null when the purchase was refused.
AppData::Upgrades::EntityUpgrade* BuyDeskLevel(AppData::Upgrades::EntityUpgrade& bought,
                                               const StageState& stageState,
                                               engine::mediator::Mediator& mediator,
                                               Quillaret::Common::IFeatureLogger& logger, HireDesk hire);

} // namespace App::Upgrades
