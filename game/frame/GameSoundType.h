/*
 * Numbers the game's sounds and maps each to its clip name by position: the enumerator's value is
 * the index into the name table.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace App {

enum class GameSoundType : std::uint8_t {
    AvatarCongrats,
    AvatarGreeting,
    AvatarMumble,
    ButtonTap,
    BuyItem,
    RewardFanfare,
    BuyUpgrade,
    CrusherCrushing,
    CrusherStart,
    CrusherEnd,
    CustomerPaid,
    DiamondReceived,
    Discard,
    ForkliftStart,
    TowTruckStart,
    Focus,
    HiredEmployee,
    JobCanceled,
    HydraulicWhirl,
    MoneyCollected,
    BarnFindHonk,
    MissionComplete,
    RewardOffered,
    ScrapDropped,
    VehicleDropOff,
};

// Must equal the number of enumerators. With more names than this the table does not compile; with
// fewer, the last entries are silently empty.
inline constexpr std::size_t GameSoundTypeCount = 25;

// The clip each sound type plays from the "Sound" folder, in type order.
inline constexpr std::array<std::string_view, GameSoundTypeCount> GameSoundClipNames{
    "avatar_congrats",
    "avatar_greeting",
    "avatar_mumble",
    "button_tap",
    "buy_item",
    "reward_fanfare",
    "buy_upgrade",
    "crusher_crushing",
    "crusher_start",
    "crusher_stop",
    "customer_paid",
    "diamond_received",
    "discard",
    "engine_forklift",
    "engine_tow_truck",
    "focus",
    "hired_employee",
    "job_cancelled",
    "mellow_hydraulic_whirl",
    "money_collected",
    "barn_find_honk",
    "quest_complete",
    "reward_offered",
    "scrap_dropped",
    "vehicle_drop_off",
};

// Pass only declared enumerators, since the index is not checked. `CrusherEnd` has value 9 and
// gives "crusher_stop", so enum and table must be reordered together.
inline std::string_view ClipNameOf(GameSoundType type) {
    return GameSoundClipNames[static_cast<std::size_t>(type)];
}

} // namespace App
