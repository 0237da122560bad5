#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace AppData::Configs {
class ParkingConfig;
class PartsShopConfig;
} // namespace AppData::Configs
namespace App {
class GameState;
}
namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Upgrades::Commands {

struct UpgradeParkingLotCommand {
    // The upgrade bought; null when the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradeParkingLotCommand(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Opens the parking spots of the level a parking upgrade reaches (the checkout lot, or the parts
// department's own lot for its parking upgrade), then completes the purchase.
class UpgradeParkingLotHandler final
    : public engine::mediator::IRequestHandler<Commands::UpgradeParkingLotCommand> {
public:
    using UpgradeParkingLotCommand = Commands::UpgradeParkingLotCommand;
    // The two parking configurations tell which lot an upgrade extends.
    using Inject =
        engine::di::Inject<GameState&, engine::mediator::Mediator&, Quillaret::Common::IFeatureLogger&,
                           AppData::Configs::ParkingConfig&, AppData::Configs::PartsShopConfig&>;
    UpgradeParkingLotHandler(GameState& gameState, engine::mediator::Mediator& mediator,
                             Quillaret::Common::IFeatureLogger& featureLogger,
                             AppData::Configs::ParkingConfig& parkingConfig,
                             AppData::Configs::PartsShopConfig& partsShopConfig);

    AppData::Upgrades::EntityUpgrade* Handle(const UpgradeParkingLotCommand& command) override;

private:
    GameState& _gameState;
    engine::mediator::Mediator& _mediator;
    Quillaret::Common::IFeatureLogger& _featureLogger;
    AppData::Configs::ParkingConfig& _parkingConfig;
    AppData::Configs::PartsShopConfig& _partsShopConfig;
};

} // namespace App::Upgrades::Commands
