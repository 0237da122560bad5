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
class RewardsState;
} // namespace App::Rewards

namespace App::Rewards::Commands {

struct AddCardCommand {
    using Reply = bool;
    explicit AddCardCommand(AppData::Upgrades::EntityUpgrade& card)
        : Card(card) {}
    // The card's upgrade.
    AppData::Upgrades::EntityUpgrade& Card;
};

// Buys one level of a card with gems. Refused, with nothing changed, for a card the stage does not
// have, for too few gems (a price equal to the balance is enough) and for a card at its top level.
class AddCardHandler final : public engine::mediator::IRequestHandler<Commands::AddCardCommand> {
public:
    using AddCardCommand = Commands::AddCardCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, CardState&, RewardsState&>;
    AddCardHandler(Quillaret::Common::IFeatureLogger& logger, CardState& cardState,
                   RewardsState& rewardsState);

    bool Handle(const AddCardCommand& command) override;

private:
    Quillaret::Common::IFeatureLogger& _logger;
    CardState& _cardState;
    RewardsState& _rewardsState;
};

} // namespace App::Rewards::Commands
