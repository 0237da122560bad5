/*
 * Maps a mission goal's type to the live number that decides it. FindGoalSource picks a reactive
 * property from the statistics, the upgrade state or the goal's own upgrade or card, and small
 * helpers put it in the whole-number or the float half of GoalSource. The pointers own nothing, so
 * the objects behind them must outlive whoever subscribes. The rate list and the name table follow
 * the same set of types and have to change together with the switch.
 */
#include "game/guided/missions/GoalSources.h"

#include "game/model/progress/Goal.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/missions/StatisticsState.h"

#include <array>
#include <string_view>

namespace App {

using AppData::MissionGoalType;
using Field = AppData::Entities::StatisticDataField;

namespace {

// GoalSource is filled by position, Int first and Float second, so reordering its members would
// break this helper and the next.
GoalSource Ints(const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& source) {
    return GoalSource{&source, nullptr};
}
GoalSource Floats(const engine::rx::IReadOnlyReactiveProperty<float>& source) {
    return GoalSource{nullptr, &source};
}
// This helper and the two after it choose which figure of a field a goal watches: its present
// value, its total or its rate. The address is kept, so what the field hands out must stay valid
// after the return.
GoalSource Current(Field& field) {
    return Floats(field.Value);
}
GoalSource Total(Field& field) {
    return Floats(field.ValueTotal());
}
GoalSource PerMinute(Field& field) {
    return Floats(field.ValueAddedPerMinute());
}

// Indexed by the enum's number, so the order must match MissionGoalType and the reserved entry at
// index 12 has to stay, or later names would shift. Valid indexes run from 0 to 36.
constexpr std::array<std::string_view, 37> TypeNames{
    "Upgrade", "Money", "MoneyTotal", "Customers", "StageProgress", "ParkingLotSpacesTaken",
    "BarnFindsAcceptedTotal", "VehiclesInYard", "VehiclesPurchasedTotal", "VehiclesCrushedTotal",
    "ScrapRecycledTotal", "ToolsRentedTotal", "DONTUSETHIS", "CheckoutPartsSoldTotal", "PartsShopPartsSoldTotal",
    "AllPartsSoldTotal", "ToolsPurchasedTotal", "CustomersTotal", "CustomersPerMinute", "ToolsRentedPerMinute",
    "ToolsReturnedPerMinute", "PartsShopPartsSoldPerMinute", "CheckoutPartsSoldPerMinute", "AllPartsSoldPerMinute",
    "VehiclesPerMinute", "IncomePerMinute", "ParkingSpacesTakenPerMinute", "ToolsInStorageTotal",
    "PartsInStorageTotal", "ToolsInStorage", "PartsInStorage", "ToolsInStoragePerMinute", "PartsInStoragePerMinute",
    "ToolsUsedTotal", "ToolsUsedPerMinute", "Card", "CardsTotal"};

} // namespace

// One field can serve several types: Customers, CustomersTotal and CustomersPerMinute all read
// CustomersDataField and differ only in the helper used.
GoalSource FindGoalSource(const AppData::Entities::Goal& goal, Missions::StatisticsState& s,
                          Upgrades::UpgradeState& upgrades) {
    switch (goal.Type) {
    case MissionGoalType::Upgrade:
        // An upgrade goal without its upgrade gives an empty source instead of a null dereference,
        // and a card goal without its card does the same. Callers must check Found() before
        // subscribing.
        return goal.Upgrade != nullptr ? Ints(goal.Upgrade->CurrentLevel()) : GoalSource{};
    case MissionGoalType::Card:
        return goal.Card != nullptr ? Ints(goal.Card->CurrentLevel()) : GoalSource{};
    case MissionGoalType::StageProgress:
        return Ints(upgrades.StageStarsRx);
    case MissionGoalType::Money:
        return Current(s.Income);
    case MissionGoalType::MoneyTotal:
        return Total(s.Income);
    case MissionGoalType::Customers:
        return Current(s.CustomersDataField);
    case MissionGoalType::ParkingLotSpacesTaken:
        return Current(s.TakenParking);
    case MissionGoalType::BarnFindsAcceptedTotal:
        return Total(s.BarnFindsAcceptedField);
    case MissionGoalType::VehiclesInYard:
        return Current(s.YardDataField);
    case MissionGoalType::VehiclesPurchasedTotal:
        return Total(s.MarketplacePurchasesField);
    case MissionGoalType::VehiclesCrushedTotal:
        return Total(s.CrushedVehiclesField);
    case MissionGoalType::ScrapRecycledTotal:
        return Total(s.ScrapRecycledField);
    case MissionGoalType::ToolsRentedTotal:
        return Total(s.ToolsRentedField);
    case MissionGoalType::CheckoutPartsSoldTotal:
        return Total(s.PartsSoldField);
    case MissionGoalType::PartsShopPartsSoldTotal:
        return Total(s.PartsShopPartsSoldField);
    case MissionGoalType::AllPartsSoldTotal:
        return Total(s.AllPartsSoldField);
    case MissionGoalType::ToolsPurchasedTotal:
        return Total(s.ToolsPurchasedField);
    case MissionGoalType::CustomersTotal:
        return Total(s.CustomersDataField);
    case MissionGoalType::CustomersPerMinute:
        return PerMinute(s.CustomersDataField);
    case MissionGoalType::ToolsRentedPerMinute:
        return PerMinute(s.ToolsRentedField);
    case MissionGoalType::ToolsReturnedPerMinute:
        return PerMinute(s.ToolsReturnedField);
    case MissionGoalType::PartsShopPartsSoldPerMinute:
        return PerMinute(s.PartsShopPartsSoldField);
    case MissionGoalType::CheckoutPartsSoldPerMinute:
        return PerMinute(s.PartsSoldField);
    case MissionGoalType::AllPartsSoldPerMinute:
        return PerMinute(s.AllPartsSoldField);
    case MissionGoalType::VehiclesPerMinute:
        return PerMinute(s.YardDataField);
    case MissionGoalType::IncomePerMinute:
        return PerMinute(s.Income);
    case MissionGoalType::ParkingSpacesTakenPerMinute:
        return PerMinute(s.TakenParking);
    case MissionGoalType::ToolsInStorageTotal:
        return Total(s.ToolsStorageField);
    case MissionGoalType::PartsInStorageTotal:
        return Total(s.PartsStorageField);
    case MissionGoalType::ToolsInStorage:
        return Current(s.ToolsStorageField);
    case MissionGoalType::PartsInStorage:
        return Current(s.PartsStorageField);
    case MissionGoalType::ToolsInStoragePerMinute:
        return PerMinute(s.ToolsStorageField);
    case MissionGoalType::PartsInStoragePerMinute:
        return PerMinute(s.PartsStorageField);
    case MissionGoalType::ToolsUsedTotal:
        return Total(s.ToolsUsedField);
    case MissionGoalType::ToolsUsedPerMinute:
        return PerMinute(s.ToolsUsedField);
    case MissionGoalType::CardsTotal:
        // The cards' current level sum, not its running total.
        return Current(s.CardsField);
    case MissionGoalType::DONTUSETHIS:
        return {};
    }
    // Reached by a value that none of the cases match. Leaving out a default lets compilers warn
    // when a new type has no case.
    return {};
}

// Holds exactly the twelve types that FindGoalSource answers with PerMinute. A rate type added
// there but not here would be shown without the minute format.
bool IsPerMinuteFormat(MissionGoalType type) {
    switch (type) {
    case MissionGoalType::CustomersPerMinute:
    case MissionGoalType::ToolsRentedPerMinute:
    case MissionGoalType::ToolsReturnedPerMinute:
    case MissionGoalType::PartsShopPartsSoldPerMinute:
    case MissionGoalType::CheckoutPartsSoldPerMinute:
    case MissionGoalType::AllPartsSoldPerMinute:
    case MissionGoalType::VehiclesPerMinute:
    case MissionGoalType::IncomePerMinute:
    case MissionGoalType::ParkingSpacesTakenPerMinute:
    case MissionGoalType::ToolsInStoragePerMinute:
    case MissionGoalType::PartsInStoragePerMinute:
    case MissionGoalType::ToolsUsedPerMinute:
        return true;
    default:
        return false;
    }
}

// The number is checked at both ends before it indexes the table: 2 gives "MoneyTotal", while 37
// or -1 comes back as its own digits, so a log line still tells which value was met.
std::string GoalTypeName(MissionGoalType type) {
    const int number = static_cast<int>(type);
    if (number >= 0 && number < static_cast<int>(TypeNames.size())) {
        return std::string(TypeNames[static_cast<std::size_t>(number)]);
    }
    return std::to_string(number);
}

} // namespace App
