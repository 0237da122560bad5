#include "game/rules/GameState.h"

#include "game/rules/IPlayerLoadSystems.h"

namespace App {

GameState::GameState(Blueprint::Stage1::IStageBP& stageBP, App::UIState& uiState,
                     Junkyard::JunkyardState& junkyardState, Marketplace::MarketplaceState& marketplaceState,
                     Customers::CustomerState& customerState, Traffic::TrafficState& trafficState,
                     PartsShop::PartsShopState& partsShopState, ToolRental::ToolRentalState& toolRentalState,
                     Jobs::JobsState& jobsState, BarnFind::BarnFindState& barnFindState,
                     Upgrades::UpgradeState& upgradeState, App::SettingsState& settingsState,
                     ServiceArea::ServiceAreaState& serviceAreaState,
                     Customers::ScrapVehicleState& scrapVehicleState, Missions::MissionsState& missionsState,
                     Rewards::CardState& cardState, Save::SaveState& saveState, App::StageState& stageState,
                     App::IPlayerLoadSystems& playerLoadSystems)
    : UIState(uiState)
    , BarnFindState(barnFindState)
    , CardState(cardState)
    , CustomerState(customerState)
    , JobsState(jobsState)
    , JunkyardState(junkyardState)
    , MarketplaceState(marketplaceState)
    , PartsShopState(partsShopState)
    , MissionsState(missionsState)
    , SaveState(saveState)
    , ScrapVehicleState(scrapVehicleState)
    , ServiceAreaState(serviceAreaState)
    , SettingsState(settingsState)
    , StageBP(stageBP)
    , StageState(stageState)
    , PlayerLoadSystems(playerLoadSystems)
    , ToolRentalState(toolRentalState)
    , TrafficState(trafficState)
    , UpgradeState(upgradeState) {
    // Every state has read its part of the save tree by now; the loaders rebuild what lives across
    // states (yard vehicles in their spots, desks in service, pickups on the board, the parts shop).
    PlayerLoadSystems.Execute();
}

} // namespace App
