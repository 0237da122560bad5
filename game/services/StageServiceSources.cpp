/*
 * Turns the event streams of the game state into streams of plain views and groups them for the
 * analytics and review services. The ToView functions and the lambdas in the constructor copy the
 * needed fields out of each entity as its event passes. Null entities are handled in two ways:
 * missions, upgrades, cards and barn finds become a view with default values, while daily and
 * offline rewards become an empty optional. A listener therefore still gets an event in either
 * case and must be ready for an empty name or a missing view.
 */
#include "game/services/StageServiceSources.h"

#include "game/frame/time/GameTimeManager.h"
#include "game/model/places/BarnFindAD.h"
#include "game/model/progress/DailyReward.h"
#include "game/model/progress/Mission.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/model/progress/Reward.h"
#include "game/model/upgrades/Card.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/GameState.h"
#include "game/rules/StageState.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/rewards/RewardsState.h"

#include "engine/rx/Operators.h"

#include <memory>
#include <vector>

namespace App::Services {

namespace {

namespace Entities = AppData::Entities;

// Every view is a copy made for its one event, so nothing a sender keeps changes under it later.
MissionView ToView(const std::shared_ptr<Entities::Mission>& mission) {
    // A null mission gives an empty name and no reward video.
    return mission != nullptr ? MissionView{mission->Name, mission->RewardVideo} : MissionView{};
}

RewardView ToView(const Entities::Reward& reward) {
    // The reward type is reduced to the one distinction the view carries, whether it is offline
    // money.
    return {reward.Day, reward.Quantity, reward.Multiplier,
            reward.RewardType == AppData::RewardType::OfflineMoney};
}

std::optional<DailyRewardView> ToView(const std::shared_ptr<Entities::DailyReward>& claimed) {
    // An empty optional means there was no claim at all, unlike a claim without an item, which
    // gives a view whose two fields are both empty.
    if (claimed == nullptr) {
        return std::nullopt;
    }
    DailyRewardView view;
    if (claimed->RewardItem != nullptr) {
        view.RewardItem = ToView(*claimed->RewardItem);
        // A reward always carries its bundle, possibly empty.
        std::vector<RewardView> bundle;
        // Reserves for the full bundle, although null entries are skipped below: a bundle of three
        // with one null gives two views.
        bundle.reserve(claimed->RewardItem->Bundle().size());
        for (const auto& entry : claimed->RewardItem->Bundle()) {
            if (entry != nullptr) {
                bundle.push_back(ToView(*entry));
            }
        }
        // Set only inside the item branch, so a present but empty list means an item with nothing
        // in its bundle, and an absent one means no item.
        view.Bundle = std::move(bundle);
    }
    return view;
}

std::optional<OfflineRewardView> ToView(const std::shared_ptr<Entities::OfflineEarningsReward>& claimed) {
    // Both the claim and its paying reward are needed, because the multiplier and quantity come
    // from the latter; without it there is nothing to report.
    if (claimed == nullptr || claimed->Reward == nullptr) {
        return std::nullopt;
    }
    return OfflineRewardView{claimed->BigRewardHours, claimed->SmallRewardHours, claimed->Reward->Multiplier,
                             claimed->Reward->Quantity};
}

} // namespace

// Select wraps each source stream with its conversion, and the results are kept as members because
// the two groups at the end are built from them. The mission-collected stream and the current
// stage go to both analytics and reviews. The play times, the stage stars and the count of
// completed missions are passed on unconverted, as they hold no entity to copy. Members are
// initialised in the order the class declares them, not the order written here, so keep the
// streams declared ahead of the groups that take them.
StageServiceSources::StageServiceSources(GameState& gameState, GameTimeManager& gameTime,
                                         Rewards::RewardsState& rewardsState)
    : _missionComplete(
          engine::rx::Select(gameState.MissionsState.MissionCompleteRxS,
                             [](const std::shared_ptr<Entities::Mission>& m) { return ToView(m); }))
    , _missionCollected(
          engine::rx::Select(gameState.MissionsState.MissionCollected,
                             [](const std::shared_ptr<Entities::Mission>& m) { return ToView(m); }))
    , _upgradePurchased(engine::rx::Select(gameState.UpgradeState.UpgradePurchased,
                                           [](AppData::Upgrades::EntityUpgrade* const& upgrade) {
                                               // The level is observable, so its number is read
                                               // here; the view keeps the level as it was at this
                                               // event, even if another purchase follows.
                                               return upgrade != nullptr
                                                          ? UpgradeView{upgrade->Name,
                                                                        upgrade->CurrentLevel().Value()}
                                                          : UpgradeView{};
                                           }))
    , _cardPurchased(
          engine::rx::Select(gameState.CardState.CardPurchased,
                             [](AppData::Cards::Card* const& card) {
                                 return card != nullptr ? CardView{card->Name, card->Level()} : CardView{};
                             }))
    , _barnFindAccepted(engine::rx::Select(gameState.BarnFindState.BarnFindAccepted,
                                           [](const std::shared_ptr<Entities::BarnFindAD>& offer) {
                                               BarnFindView view;
                                               // The null offer is dealt with first, since the
                                               // lines below read through the pointer.
                                               if (offer == nullptr) {
                                                   return view;
                                               }
                                               view.RewardVideo = offer->RewardVideo;
                                               // An offer without a vehicle still reports its
                                               // reward video flag, with an empty vehicle name and
                                               // a parts value of 0.
                                               if (offer->JunkVehicle != nullptr) {
                                                   view.VehicleName = offer->JunkVehicle->Name;
                                                   view.PartsValue = offer->JunkVehicle->PartsValue.Value();
                                               }
                                               return view;
                                           }))
    , _dailyRewardClaimed(engine::rx::Select(
          rewardsState.DailyRewardClaimed,
          [](const std::shared_ptr<Entities::DailyReward>& claimed) { return ToView(claimed); }))
    , _offlineRewardClaimed(engine::rx::Select(
          rewardsState.OfflineRewardClaimed,
          [](const std::shared_ptr<Entities::OfflineEarningsReward>& claimed) { return ToView(claimed); }))
    , _analytics{gameState.MissionsState.MissionsCompletedRxB,
                 _missionComplete,
                 gameTime.TotalHoursPlayedRxB,
                 gameTime.TimeElapsedSessionMinutesRxB,
                 gameState.StageState.CurrentStage,
                 gameState.UpgradeState.StageStarsRx,
                 _upgradePurchased,
                 _cardPurchased,
                 _missionCollected,
                 _barnFindAccepted,
                 _dailyRewardClaimed,
                 _offlineRewardClaimed}
    , _reviews{gameState.StageState.CurrentStage, _missionCollected} {}

} // namespace App::Services
