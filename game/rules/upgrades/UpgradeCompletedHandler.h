#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App {
class StageState;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Upgrades::Commands {

// The common end of every feature purchase.
struct UpgradeCompletedCommand {
    // True when the level was paid for and raised.
    using Reply = bool;
    explicit UpgradeCompletedCommand(AppData::Upgrades::EntityUpgrade& upgrade)
        : Upgrade(upgrade) {}
    AppData::Upgrades::EntityUpgrade& Upgrade;
};

// Pays the next level's price from the stage's money, raises the level, refreshes the upgrade and
// its dependants, recomputes the stage progress and announces the purchase. A purchase at the top
// level or beyond the money is refused before anything is paid.
class UpgradeCompletedHandler final
    : public engine::mediator::IRequestHandler<Commands::UpgradeCompletedCommand> {
public:
    using UpgradeCompletedCommand = Commands::UpgradeCompletedCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, UpgradeState&, StageState&>;
    UpgradeCompletedHandler(Quillaret::Common::IFeatureLogger& logger, UpgradeState& upgradeState,
                            StageState& stageState);

    bool Handle(const UpgradeCompletedCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    UpgradeState& _upgradeState;
    StageState& _stageState;
};

} // namespace App::Upgrades::Commands
