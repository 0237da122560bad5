#include "game/frame/GameState.h"

#include "game/save/load/PlayerLoadSystems.h"

namespace App {

GameState::GameState(Blueprint::Stage1::IStageBP& stageBP, App::UIState& uiState,
                     Junkyard::JunkyardState& junkyardState, Marketplace::MarketplaceState& marketplaceState,
                     Traffic::TrafficState& trafficState, Jobs::JobsState& jobsState,
                     BarnFind::BarnFindState& barnFindState, Upgrades::UpgradeState& upgradeState,
                     App::SettingsState& settingsState, ServiceArea::ServiceAreaState& serviceAreaState,
                     Save::SaveState& saveState, App::StageState& stageState,
                     Save::PlayerLoadSystems& playerLoadSystems)
    : UIState(uiState)
    , BarnFindState(barnFindState)
    , JobsState(jobsState)
    , JunkyardState(junkyardState)
    , MarketplaceState(marketplaceState)
    , SaveState(saveState)
    , ServiceAreaState(serviceAreaState)
    , SettingsState(settingsState)
    , StageBP(stageBP)
    , StageState(stageState)
    , PlayerLoadSystems(playerLoadSystems)
    , TrafficState(trafficState)
    , UpgradeState(upgradeState) {
    // Every state has read its part of the save tree by now; the loaders rebuild what lives across
    // states (yard vehicles in their spots, desks in service, pickups on the board).
    PlayerLoadSystems.Execute();
}

} // namespace App
