#pragma once

// Read-only views of the entities whose events the services report. They are the seam between the
// services and the game rules: the composition maps each state's stream onto these (an
// `engine::rx::Select` over the state's subject) and copies only the fields listed here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App::Services {

// A mission (`Mission`): collected or completed.
struct MissionView {
    std::string Name;
    bool RewardVideo = false;
};

// An upgrade (`EntityUpgrade`) right after a purchase.
struct UpgradeView {
    std::string Name;
    std::int32_t CurrentLevel = 0;
};

// A card (`Card`) right after a purchase.
struct CardView {
    std::string Name;
    std::int32_t Level = 0;
};

// An accepted barn-find offer (`BarnFindAD`) and its vehicle.
struct BarnFindView {
    std::string VehicleName;
    float PartsValue = 0.0f;
    bool RewardVideo = false;
};

// One reward (`Reward`) of the daily calendar or of a bundle.
struct RewardView {
    std::int32_t Day = 0;
    std::int32_t Quantity = 0;
    std::int32_t Multiplier = 0;
    // A bundle's offline-money entry is paid on its own and does not count as part of a daily reward.
    bool IsOfflineMoney = false;
};

// A claimed daily reward (`DailyReward`): its item, when it has one, and the item's bundle, which is
// empty when the item has no bundle at all (an empty bundle is an empty list).
struct DailyRewardView {
    std::optional<RewardView> RewardItem;
    std::optional<std::vector<RewardView>> Bundle;
};

// A claimed offline-earnings reward (`OfflineEarningsReward`) with its paying reward's multiplier and
// quantity. A claim without an offline reward, or whose offline reward has no paying reward, maps to
// no view at all.
struct OfflineRewardView {
    float BigRewardHours = 0.0f;
    float SmallRewardHours = 0.0f;
    std::int32_t Multiplier = 0;
    std::int32_t Quantity = 0;
};

} // namespace App::Services
