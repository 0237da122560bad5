#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Upgrades {
class EntityUpgrade;
}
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

struct UpgradeYardCommand {
    // The upgrade bought; null when the purchase was refused.
    using Reply = AppData::Upgrades::EntityUpgrade*;
    explicit UpgradeYardCommand(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Opens the yard spots of the level the yard upgrade reaches, then completes the purchase.
class UpgradeYardHandler final : public engine::mediator::IRequestHandler<Commands::UpgradeYardCommand> {
public:
    using UpgradeYardCommand = Commands::UpgradeYardCommand;
    using Inject =
        engine::di::Inject<GameState&, engine::mediator::Mediator&, Quillaret::Common::IFeatureLogger&>;
    UpgradeYardHandler(GameState& gameState, engine::mediator::Mediator& mediator,
                       Quillaret::Common::IFeatureLogger& featureLogger);

    AppData::Upgrades::EntityUpgrade* Handle(const UpgradeYardCommand& command) override;

private:
    GameState& _gameState;
    engine::mediator::Mediator& _mediator;
    Quillaret::Common::IFeatureLogger& _featureLogger;
};

} // namespace App::Upgrades::Commands
