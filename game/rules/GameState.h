/*
 * Gathers references to the stage's feature states, its blueprint and the save state in one
 * object, so that code needing several of them can take a single dependency. Construction is also
 * a step of the start-up: after binding the references it runs the player loaders, so whoever
 * receives a finished GameState finds the loaders already executed. The object owns nothing it
 * refers to, and everything passed in must outlive it.
 */
#pragma once

#include "engine/di/Inject.h"

namespace Blueprint::Stage1 {
// Declarations are enough here because the class holds only references. Code that uses a state
// through GameState has to include that state's own header, as GameSubjects does for the junkyard
// and the traffic.
class IStageBP;
}
namespace App::Save {
class SaveState;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace App::Jobs {
class JobsState;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace App::Marketplace {
class MarketplaceState;
}
namespace App::BarnFind {
class BarnFindState;
}
namespace App::ServiceArea {
class ServiceAreaState;
}
namespace App::Traffic {
class TrafficState;
}
namespace App::Customers {
class CustomerState;
class ScrapVehicleState;
} // namespace App::Customers
namespace App::PartsShop {
class PartsShopState;
}
namespace App::ToolRental {
class ToolRentalState;
}
namespace App::Rewards {
class CardState;
}
namespace App::Missions {
class MissionsState;
}

namespace App {

class IPlayerLoadSystems;
class SettingsState;
class StageState;
class UIState;

// The stage's aggregate of its feature states. It makes none of them: the container builds each with
// what it needs, and once they all stand the start-of-stage loaders fill them from the save.
class GameState {
public:
    using Inject =
        engine::di::Inject<Blueprint::Stage1::IStageBP&, App::UIState&, Junkyard::JunkyardState&,
                           Marketplace::MarketplaceState&, Customers::CustomerState&, Traffic::TrafficState&,
                           PartsShop::PartsShopState&, ToolRental::ToolRentalState&, Jobs::JobsState&,
                           BarnFind::BarnFindState&, Upgrades::UpgradeState&, App::SettingsState&,
                           ServiceArea::ServiceAreaState&, Customers::ScrapVehicleState&,
                           Missions::MissionsState&, Rewards::CardState&, Save::SaveState&, App::StageState&,
                           App::IPlayerLoadSystems&>;
    // Runs the loaders before it returns, so the states must be fully built when they are passed
    // in. The parameters follow the same order as the Inject list above; change the two together.
    GameState(Blueprint::Stage1::IStageBP& stageBP, App::UIState& uiState,
              Junkyard::JunkyardState& junkyardState, Marketplace::MarketplaceState& marketplaceState,
              Customers::CustomerState& customerState, Traffic::TrafficState& trafficState,
              PartsShop::PartsShopState& partsShopState, ToolRental::ToolRentalState& toolRentalState,
              Jobs::JobsState& jobsState, BarnFind::BarnFindState& barnFindState,
              Upgrades::UpgradeState& upgradeState, App::SettingsState& settingsState,
              ServiceArea::ServiceAreaState& serviceAreaState,
              Customers::ScrapVehicleState& scrapVehicleState, Missions::MissionsState& missionsState,
              Rewards::CardState& cardState, Save::SaveState& saveState, App::StageState& stageState,
              App::IPlayerLoadSystems& playerLoadSystems);
    // A copy would be a second aggregate over the same states, not an independent stage.
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Several members carry the name of their own type, which hides the type inside the class;
    // this is why the types are written with their namespace.
    App::UIState& UIState;
    BarnFind::BarnFindState& BarnFindState;
    Rewards::CardState& CardState;
    Customers::CustomerState& CustomerState;
    Jobs::JobsState& JobsState;
    Junkyard::JunkyardState& JunkyardState;
    Marketplace::MarketplaceState& MarketplaceState;
    PartsShop::PartsShopState& PartsShopState;
    Missions::MissionsState& MissionsState;
    Save::SaveState& SaveState;
    Customers::ScrapVehicleState& ScrapVehicleState;
    ServiceArea::ServiceAreaState& ServiceAreaState;
    App::SettingsState& SettingsState;
    Blueprint::Stage1::IStageBP& StageBP;
    App::StageState& StageState;
    // Executed once by the constructor.
    App::IPlayerLoadSystems& PlayerLoadSystems;
    ToolRental::ToolRentalState& ToolRentalState;
    Traffic::TrafficState& TrafficState;
    Upgrades::UpgradeState& UpgradeState;
};

} // namespace App
