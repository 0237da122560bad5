#pragma once

#include "game/model/progress/Reward.h"

#include "engine/di/Factory.h"

#include <memory>

namespace AppData::Entities {

// The reward that is one day's daily reward.
class DailyReward {
public:
    using Factory = engine::di::Factory<DailyReward, std::shared_ptr<Reward>>;

    explicit DailyReward(std::shared_ptr<Reward> rewardItem)
        : RewardItem(std::move(rewardItem)) {}

    const std::shared_ptr<Reward> RewardItem;
};

} // namespace AppData::Entities
