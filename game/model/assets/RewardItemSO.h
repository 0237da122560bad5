#pragma once

#include "game/frame/GameUserInterfaceType.h"
#include "game/model/assets/RewardType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {

// A claimable reward as configured, with the rewards given together with it.
struct RewardItemSO {
    std::string Name;
    // Shown as written.
    std::string DisplayName;
    AppData::RewardType RewardType = AppData::RewardType::Money;
    std::int32_t Day = 0;
    std::int32_t Quantity = 0;
    // The heads-up target the reward flies to.
    App::GameUserInterfaceType TargetItemType = App::GameUserInterfaceType::None;
    std::string Icon;
    std::vector<std::shared_ptr<RewardItemSO>> Bundle;
    // The asset's own id; a reward is named after it in log lines, not after Name.
    std::string ObjectName;
};

} // namespace AppData
