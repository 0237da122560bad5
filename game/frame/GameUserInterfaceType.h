#pragma once

#include <cstdint>
#include <string_view>

namespace App {

// Screens, world areas and heads-up targets. Stored as integers in scenes and assets, so the
// numbers never change.
enum class GameUserInterfaceType : std::int32_t {
    Marketplace = 0,
    Yard = 1,
    Office = 2,
    Parking = 3,
    ServiceArea = 4,
    PartsDepartment = 5,
    ToolRental = 6,
    JunkVehicle = 7,
    BarnFind = 8,
    Checkout = 9,
    Advertising = 10,
    Management = 11,
    Cards = 12,
    DailyRewards = 14,
    StageSelection = 16,
    Options = 18,
    MarketplaceRefresh = 19,
    MarketplaceBuyItem = 20,
    Missions = 21,
    BarnFindAccept = 22,
    Money = 23,
    None = 24,
};

// The enumerator's name ("Marketplace"), or the number for a value no enumerator has.
std::string_view ToString(GameUserInterfaceType type);
bool IsGameUserInterfaceType(std::int32_t value);
// The type an enumerator's name names ("Marketplace"); None for a name no enumerator has, with
// `known` false.
GameUserInterfaceType GameUserInterfaceTypeNamed(std::string_view name, bool& known);

} // namespace App
