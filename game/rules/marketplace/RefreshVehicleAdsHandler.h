#pragma once

#include "game/model/vehicles/JunkVehicle.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App {
class GameState;
}
namespace AppData::Configs {
class MarketplaceConfig;
}

namespace App::Marketplace::Commands {

struct RefreshVehicleAdsCommand {
    using Reply = bool;
};

// Draws a fresh set of offers: as many random vehicles as the monitor upgrade allows, none of the old
// ones kept.
class RefreshVehicleAdsHandler final
    : public engine::mediator::IRequestHandler<Commands::RefreshVehicleAdsCommand> {
public:
    using RefreshVehicleAdsCommand = Commands::RefreshVehicleAdsCommand;
    using Inject = engine::di::Inject<GameState&, AppData::Configs::MarketplaceConfig&,
                                      AppData::Entities::JunkVehicle::Factory&>;
    RefreshVehicleAdsHandler(GameState& gameState, AppData::Configs::MarketplaceConfig& marketplaceConfig,
                             AppData::Entities::JunkVehicle::Factory& junkVehicleFactory);

    bool Handle(const RefreshVehicleAdsCommand& command) override;

private:
    GameState& _gameState;
    AppData::Configs::MarketplaceConfig& _marketplaceConfig;
    AppData::Entities::JunkVehicle::Factory& _junkVehicleFactory;
};

} // namespace App::Marketplace::Commands
