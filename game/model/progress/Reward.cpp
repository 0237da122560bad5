/*
 * Builds a reward from an asset or from computed offline earnings; the earnings win if both are
 * given, and with neither the fields hold defaults. Only an asset reward goes on to make its
 * bundle, read its claimed state from the save and create barn find vehicles.
 */
#include "game/model/progress/Reward.h"

#include "game/model/assets/RewardItemSO.h"
#include "game/model/progress/OfflineEarningsReward.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/SaveState.h"

#include <algorithm>

namespace AppData::Entities {

namespace {

// Each field is a generic lambda, so one accessor reads either source. The asset's field sets the
// result type; that use is unevaluated, so a null asset is fine there.
template <class Field>
auto From(const RewardItemSO* asset, const OfflineEarningsReward* offline, Field field) {
    using Value = std::decay_t<decltype(field(*asset))>;
    if (offline != nullptr)
        return Value(field(*offline));
    if (asset != nullptr)
        return Value(field(*asset));
    return Value{};
}

} // namespace

Reward::Reward(std::shared_ptr<const RewardItemSO> asset, const OfflineEarningsReward* offlineEarnings,
               BarnFindFactory& barnFindFactory, App::Save::SaveState& saveState, Factory& rewardFactory)
    : Name(offlineEarnings != nullptr ? offlineEarnings->Name
           : asset != nullptr         ? asset->ObjectName
                                      : std::string())
    , DisplayName(From(asset.get(), offlineEarnings, [](const auto& from) { return from.DisplayName; }))
    , Day(offlineEarnings == nullptr && asset != nullptr ? asset->Day : 0)
    , Quantity(From(asset.get(), offlineEarnings, [](const auto& from) { return from.Quantity; }))
    , RewardType(From(asset.get(), offlineEarnings, [](const auto& from) { return from.RewardType; }))
    , TargetItemType(From(asset.get(), offlineEarnings, [](const auto& from) { return from.TargetItemType; }))
    , Icon(From(asset.get(), offlineEarnings, [](const auto& from) { return from.Icon; })) {
    // Everything below dereferences the asset.
    if (offlineEarnings != nullptr || asset == nullptr)
        return; // offline earnings start unclaimed and come alone
    // Bundle items are full rewards from the same factory, so bundles can nest; an asset must not
    // contain itself.
    _bundle.reserve(asset->Bundle.size());
    for (const auto& item : asset->Bundle)
        _bundle.push_back(rewardFactory.Create(std::shared_ptr<const RewardItemSO>(item)));
    // Daily rewards are claimed in day order, so a count is enough: with 3 claimed, day 3 is
    // claimed and day 4 is not.
    Claimed.Set(Day <= saveState.SaveGameData().Perks.ClaimedDailyRewards);
    if (RewardType != AppData::RewardType::BarnFind)
        return;
    // Made with the reward, claimed or not, so its vehicles exist from the start.
    _vehicles.reserve(static_cast<std::size_t>(std::max(Quantity, 0)));
    // A zero or negative Quantity makes no vehicles, and there may be fewer than Quantity.
    for (std::int32_t i = 0; i < Quantity; ++i) {
        // A vehicle the stage cannot build is logged by the factory and left out.
        if (auto vehicle = barnFindFactory.Create(nullptr))
            _vehicles.push_back(std::move(vehicle));
    }
}

// Scales in place without keeping the old amount: 10 with multiplier 3 becomes 30, and another
// call would start from 30. For bundle items only the quantity changes, not their Multiplier.
void Reward::ApplyMultiplier(std::int32_t multiplier) {
    Multiplier = multiplier;
    Quantity *= multiplier;
    for (const auto& item : _bundle)
        item->Quantity *= multiplier;
}

} // namespace AppData::Entities
