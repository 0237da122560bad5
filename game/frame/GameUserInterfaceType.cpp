/*
 * Converts interface types to and from their names and checks raw integers, all by scanning one
 * table. A new enumerator has to be added to that table as well, or it prints as a number and
 * fails both the name lookup and the check.
 */
#include "game/frame/GameUserInterfaceType.h"

#include <array>
#include <utility>

namespace App {

namespace {

constexpr std::array<std::pair<GameUserInterfaceType, std::string_view>, 22> Names{{
    {GameUserInterfaceType::Marketplace, "Marketplace"},
    {GameUserInterfaceType::Yard, "Yard"},
    {GameUserInterfaceType::Office, "Office"},
    {GameUserInterfaceType::Parking, "Parking"},
    {GameUserInterfaceType::ServiceArea, "ServiceArea"},
    {GameUserInterfaceType::PartsDepartment, "PartsDepartment"},
    {GameUserInterfaceType::ToolRental, "ToolRental"},
    {GameUserInterfaceType::JunkVehicle, "JunkVehicle"},
    {GameUserInterfaceType::BarnFind, "BarnFind"},
    {GameUserInterfaceType::Checkout, "Checkout"},
    {GameUserInterfaceType::Advertising, "Advertising"},
    {GameUserInterfaceType::Management, "Management"},
    {GameUserInterfaceType::Cards, "Cards"},
    {GameUserInterfaceType::DailyRewards, "DailyRewards"},
    {GameUserInterfaceType::StageSelection, "StageSelection"},
    {GameUserInterfaceType::Options, "Options"},
    {GameUserInterfaceType::MarketplaceRefresh, "MarketplaceRefresh"},
    {GameUserInterfaceType::MarketplaceBuyItem, "MarketplaceBuyItem"},
    {GameUserInterfaceType::Missions, "Missions"},
    {GameUserInterfaceType::BarnFindAccept, "BarnFindAccept"},
    {GameUserInterfaceType::Money, "Money"},
    {GameUserInterfaceType::None, "None"},
}};

// Literals, so `ToString` can return a view that stays valid without building a string.
constexpr std::array<std::string_view, 25> Numbers{"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                   "9",  "10", "11", "12", "13", "14", "15", "16", "17",
                                                   "18", "19", "20", "21", "22", "23", "24"};

} // namespace

// `None` is also a real name in the table, so only `known` tells a match on "None" from a failed
// lookup. The match is exact, including case.
GameUserInterfaceType GameUserInterfaceTypeNamed(std::string_view name, bool& known) {
    for (const auto& [value, each] : Names) {
        if (each == name) {
            known = true;
            return value;
        }
    }
    known = false;
    return GameUserInterfaceType::None;
}

std::string_view ToString(GameUserInterfaceType type) {
    for (const auto& [value, name] : Names) {
        if (value == type) {
            return name;
        }
    }
    // Reached for values without an enumerator: 13 gives "13", while 25 or a negative number lies
    // outside the list and gives "?".
    const auto number = static_cast<std::int32_t>(type);
    return number >= 0 && number < static_cast<std::int32_t>(Numbers.size()) ? Numbers[static_cast<std::size_t>(number)]
                                                                             : std::string_view("?");
}

// A range test would not do, because the numbering has gaps: 12 and 14 are types, 13 is not.
bool IsGameUserInterfaceType(std::int32_t value) {
    for (const auto& entry : Names) {
        if (static_cast<std::int32_t>(entry.first) == value) {
            return true;
        }
    }
    return false;
}

} // namespace App
