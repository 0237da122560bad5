#pragma once

#include "game/frame/GameUserInterfaceType.h"
#include "game/model/assets/RewardType.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/math/Color.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace AppData {
struct RewardItemSO;
}
namespace App::Save {
class SaveState;
}

namespace AppData::Entities {

class JunkVehicle;
class BarnFindJunkVehicle;
template <class TVehicle>
class JunkVehicleFactory;
class OfflineEarningsReward;

// One claimable reward with the rewards given together with it. Built from a reward asset (a daily
// reward and its bundle) or from offline earnings.
class Reward {
public:
    // Exactly one of the asset and the offline earnings is given; Create(asset) and
    // Create(offlineEarnings) pass the other as nothing.
    class Factory : public engine::di::Factory<Reward, std::shared_ptr<const RewardItemSO>,
                                               const OfflineEarningsReward*> {
    public:
        using Base =
            engine::di::Factory<Reward, std::shared_ptr<const RewardItemSO>, const OfflineEarningsReward*>;
        using Base::Base;
        using Base::Create;
        std::unique_ptr<Reward> Create(std::shared_ptr<const RewardItemSO> asset) {
            return Base::Create(std::move(asset), nullptr);
        }
        std::unique_ptr<Reward> Create(const OfflineEarningsReward& offlineEarnings) {
            return Base::Create(nullptr, &offlineEarnings);
        }
    };
    using BarnFindFactory = JunkVehicleFactory<BarnFindJunkVehicle>;
    using Inject = engine::di::Inject<BarnFindFactory&, App::Save::SaveState&, Factory&>;

    Reward(std::shared_ptr<const RewardItemSO> asset, const OfflineEarningsReward* offlineEarnings,
           BarnFindFactory& barnFindFactory, App::Save::SaveState& saveState, Factory& rewardFactory);
    Reward(const Reward&) = delete;
    Reward& operator=(const Reward&) = delete;

    // The asset's own object name (not its Name field), or the offline earnings' Name; used in logs.
    const std::string Name;
    const std::string DisplayName;
    const std::int32_t Day;
    // Money, gems, cards or barn-find vehicles, by type.
    std::int32_t Quantity;
    std::int32_t Multiplier = 0;
    const AppData::RewardType RewardType;
    const App::GameUserInterfaceType TargetItemType;
    const std::string Icon;
    const engine::math::Color IconColor = engine::math::Color::White();
    // Whether the reward has been given.
    engine::rx::ReactiveProperty<bool> Claimed{false};
    // Where the screens start the reward's flight; written by them.
    glm::vec3 StartPosition{0.0f};

    // Rewards given with this one, in the asset's order; empty when none.
    const std::vector<std::shared_ptr<Reward>>& Bundle() const { return _bundle; }
    // The barn-find vehicles of a BarnFind reward, made with the reward; empty otherwise.
    const std::vector<std::shared_ptr<JunkVehicle>>& Vehicles() const { return _vehicles; }

    // Gives `reward` together with this one; the daily screen adds the waiting offline earnings.
    void AddToBundle(std::shared_ptr<Reward> reward) { _bundle.push_back(std::move(reward)); }
    // Multiplies this reward's quantity and that of the rewards directly in its bundle.
    void ApplyMultiplier(std::int32_t multiplier);

private:
    std::vector<std::shared_ptr<Reward>> _bundle;
    std::vector<std::shared_ptr<JunkVehicle>> _vehicles;
};

} // namespace AppData::Entities
