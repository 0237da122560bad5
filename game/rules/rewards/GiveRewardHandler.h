#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace AppData::Cards {
class Card;
}
namespace AppData::Entities {
class Reward;
}
namespace App {
class GameTimeManager;
class ITimeService;
class StageState;
} // namespace App
namespace App::Save {
class SaveState;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::random {
class IRandom;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Rewards {
class CardState;
class RewardsState;
} // namespace App::Rewards

namespace App::Rewards::Commands {

struct GiveRewardCommand {
    using Reply = bool;
    explicit GiveRewardCommand(std::shared_ptr<AppData::Entities::Reward> reward)
        : Reward(std::move(reward)) {}
    std::shared_ptr<AppData::Entities::Reward> Reward;
};

// Pays the daily reward or the offline earnings on offer, with the rewards bundled with it: money,
// gems, free card levels or barn-find vehicles that tow trucks fetch. A reward is paid once: one that
// is claimed already or is not on offer is refused.
class GiveRewardHandler final : public engine::mediator::IRequestHandler<Commands::GiveRewardCommand> {
public:
    using GiveRewardCommand = Commands::GiveRewardCommand;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&,
                                      StageState&, CardState&, RewardsState&, Save::SaveState&,
                                      GameTimeManager&, ITimeService&, engine::random::IRandom&>;
    GiveRewardHandler(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
                      StageState& stageState, CardState& cardState, RewardsState& rewardsState,
                      Save::SaveState& saveState, GameTimeManager& gameTime, ITimeService& timeService,
                      engine::random::IRandom& random);

    bool Handle(const GiveRewardCommand& command) override;

    // `count` draws, each uniform among the cards that can still take a level; the same card can come
    // up more than once. Fewer when the cards run out of levels.
    std::vector<AppData::Cards::Card*> RandomCards(std::int32_t count);

private:
    void ClaimReward(AppData::Entities::Reward& reward);
    // The trusted clock's launch moment plus the running time.
    engine::time::DateTime Now() const;

    Quillaret::Common::IFeatureLogger& _logger;
    engine::mediator::Mediator& _mediator;
    StageState& _stageState;
    CardState& _cardState;
    RewardsState& _rewardsState;
    Save::SaveState& _saveState;
    GameTimeManager& _gameTime;
    ITimeService& _timeService;
    engine::random::IRandom& _random;
};

} // namespace App::Rewards::Commands
