#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace App::Rewards {
class CardState;
}

namespace App::Rewards::Commands {

struct RewardCardCommand {
    using Reply = bool;
    explicit RewardCardCommand(AppData::Upgrades::EntityUpgrade& card)
        : Card(card) {}
    // The card's upgrade.
    AppData::Upgrades::EntityUpgrade& Card;
};

// Grants one free level of a card; refused for a card at its top level. No purchase is announced.
class RewardCardHandler final : public engine::mediator::IRequestHandler<Commands::RewardCardCommand> {
public:
    using RewardCardCommand = Commands::RewardCardCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, CardState&>;
    RewardCardHandler(Quillaret::Common::IFeatureLogger& logger, CardState& cardState);

    bool Handle(const RewardCardCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    CardState& _cardState;
};

} // namespace App::Rewards::Commands
