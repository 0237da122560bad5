#pragma once

#include "engine/di/Inject.h"

namespace Blueprint::Stage1 {
class IStageBP;
}
namespace App::Save {
class SaveState;
class PlayerLoadSystems;
} // namespace App::Save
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

namespace App {

class SettingsState;
class StageState;
class UIState;

// The stage's aggregate of its feature states. It makes none of them: the container builds each with
// what it needs, and once they all stand the start-of-stage loaders fill them from the save.
//
// Joining as their features land: CardState, CustomerState, PartsShopState, MissionsState,
// ScrapVehicleState, ToolRentalState.
class GameState {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IStageBP&, App::UIState&, Junkyard::JunkyardState&,
                                      Marketplace::MarketplaceState&, Traffic::TrafficState&,
                                      Jobs::JobsState&, BarnFind::BarnFindState&, Upgrades::UpgradeState&,
                                      App::SettingsState&, ServiceArea::ServiceAreaState&, Save::SaveState&,
                                      App::StageState&, Save::PlayerLoadSystems&>;
    GameState(Blueprint::Stage1::IStageBP& stageBP, App::UIState& uiState,
              Junkyard::JunkyardState& junkyardState, Marketplace::MarketplaceState& marketplaceState,
              Traffic::TrafficState& trafficState, Jobs::JobsState& jobsState,
              BarnFind::BarnFindState& barnFindState, Upgrades::UpgradeState& upgradeState,
              App::SettingsState& settingsState, ServiceArea::ServiceAreaState& serviceAreaState,
              Save::SaveState& saveState, App::StageState& stageState,
              Save::PlayerLoadSystems& playerLoadSystems);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    App::UIState& UIState;
    BarnFind::BarnFindState& BarnFindState;
    Jobs::JobsState& JobsState;
    Junkyard::JunkyardState& JunkyardState;
    Marketplace::MarketplaceState& MarketplaceState;
    Save::SaveState& SaveState;
    ServiceArea::ServiceAreaState& ServiceAreaState;
    App::SettingsState& SettingsState;
    Blueprint::Stage1::IStageBP& StageBP;
    App::StageState& StageState;
    Save::PlayerLoadSystems& PlayerLoadSystems;
    Traffic::TrafficState& TrafficState;
    Upgrades::UpgradeState& UpgradeState;
};

} // namespace App
