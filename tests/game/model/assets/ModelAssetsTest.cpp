/*
 * Checks what a successful load gives: references resolved to shared objects, field values carried
 * over from JSON, and names taken from files. The first two tests read the fixture stage, the
 * reward test writes its own small file, and the mission key test needs no assets. Pointer
 * comparisons here test identity, so two equal copies of an asset would fail them.
 */
#include "ModelAssetsTestSupport.h"
#include "game/model/assets/CardsSO.h"
#include "game/model/assets/CheckoutSO.h"
#include "game/model/assets/JunkVehicleSO.h"
#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/assets/RewardItemSO.h"
#include "game/model/assets/ServiceAreaSO.h"
#include "game/model/assets/StageAssets.h"
#include "game/model/assets/StageJunkVehicleGroupSO.h"
#include "game/model/assets/StageJunkVehiclesSO.h"
#include "game/model/assets/StageMissionsSO.h"
#include "game/model/assets/ToolRentalBotSO.h"
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/VehiclePartsSO.h"
#include "game/model/assets/YardManagerBotSO.h"
#include "game/model/assets/YardSO.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace AppData::Tests {
namespace {

TEST(ModelAssetsTest, FixtureLoadsWithOneObjectPerAsset) {
    const auto assets = LoadModelAssets(ModelFixtures(), "model");
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(assets->Problems().empty()) << assets->Problems().front();

    const auto stage = assets->Get<StageAssets>("stages/Stage1/StageAssets");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Yard, assets->Get<YardSO>("stages/Stage1/Upgrades/Yard/Yard"));

    // The yard capacity upgrade is one object wherever it is named.
    const auto yardCapacity = assets->Get<UpgradeSO>("stages/Stage1/Upgrades/Yard/YardCapacity");
    // Ruling out null first gives the comparisons below their meaning, since two null pointers
    // would also compare equal.
    ASSERT_NE(yardCapacity, nullptr);
    EXPECT_EQ(stage->Yard->YardCapacity, yardCapacity);
    EXPECT_EQ(stage->Yard->AllUpgrades.front(), yardCapacity);
    EXPECT_EQ(stage->Missions->Missions.front().Goals.front().Upgrade, yardCapacity);
    EXPECT_EQ(stage->YardManagerBot->YardCapacityUpgrade, yardCapacity);

    // Every cashier desk, whatever its feature, shares the one speed property.
    const auto& speed = stage->Checkout->CashierSpeed;
    EXPECT_EQ(stage->PartsDepartment->CashierSpeed, speed);
    EXPECT_EQ(stage->ToolRental->CashierSpeed, speed);
    EXPECT_EQ(stage->Checkout->Cashiers.front()->Properties.front(), speed);

    // A card is the same object in the cards asset, a Card goal and a manager.
    EXPECT_EQ(stage->Missions->Missions.back().Goals.front().Card, stage->Cards->Octopus);
    EXPECT_EQ(stage->ToolRentalBot->FellOffTheTruckCard, stage->Cards->FellOffTheTruck);

    // A vehicle listed twice in a group is one asset, and its parts are the stage's part kinds.
    const auto& market = stage->JunkVehicles->MarketplaceVehicles->JunkVehicles;
    // Guards the indexing below: entries 0 and 2 are the repeated vehicle, and the list keeps both
    // instead of merging them.
    ASSERT_EQ(market.size(), 3u);
    EXPECT_EQ(market[0], market[2]);
    EXPECT_EQ(market[0]->Parts.front(), stage->Parts->AllParts.front());
}

TEST(ModelAssetsTest, FieldsKeepTheirAuthoredValues) {
    const auto assets = LoadModelAssets(ModelFixtures(), "model");
    const auto department =
        assets->Get<PartsDepartmentSO>("stages/Stage1/Upgrades/PartsShop/PartsDepartment_");
    ASSERT_NE(department, nullptr);
    ASSERT_EQ(department->Containers.size(), 4u);
    // The entry at index 2 has the id 3, so an id must not be used as an index into Containers.
    EXPECT_EQ(department->Containers[2].ContainerId, 3);
    EXPECT_EQ(department->Containers[2].UnlockLevel, 2);
    EXPECT_EQ(department->Parking->Name, "PartsParking");

    const auto rental = assets->Get<ToolRentalSO>("stages/Stage1/Upgrades/ToolRental/ToolRental_");
    ASSERT_NE(rental, nullptr);
    // JSON holds 0.2 as decimal text and the field is compared as a float, so the check allows for
    // rounding in the last places.
    EXPECT_FLOAT_EQ(rental->WornOutToolHealth, 0.2f);

    const auto vehicle = assets->Get<JunkVehicleSO>("stages/Stage1/Vehicles/Roadster");
    ASSERT_NE(vehicle, nullptr);
    // The enum field is compared by enumerator, which also covers the conversion from the value
    // stored in the file.
    EXPECT_EQ(vehicle->Category, App::Save::JunkVehicleCategory::BarnFind);
    EXPECT_EQ(vehicle->YearStart, 1960);
    EXPECT_EQ(vehicle->YearEnd, 1970);
}

TEST(ModelAssetsTest, RewardIsNamedAfterItsFile) {
    tests::support::TempFolder folder;
    // The stream is a temporary, so the file is closed before LoadModelAssets reads the folder.
    // The name Bonus differs from the "Name" field on purpose of the check: equal texts could not
    // show which one ObjectName comes from.
    std::ofstream(folder.Path() / "Bonus.json")
        << R"({"type": "RewardItemSO", "Name": "Gems", "DisplayName": "Gems",
        "RewardType": 1, "Day": 2, "Quantity": 25, "TargetItemType": 23, "Bundle": []})";
    const auto assets = LoadModelAssets(folder.Path(), "rewards");
    ASSERT_TRUE(assets->Problems().empty()) << assets->Problems().front();
    // The id is the path below the loaded root without ".json", so a file directly in the root is
    // just "Bonus".
    const auto reward = assets->Get<RewardItemSO>("Bonus");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->ObjectName, "Bonus");
    EXPECT_EQ(reward->Name, "Gems");
    // The file stores enums as numbers: 1 is read as Gem here, and 23 as Money below.
    EXPECT_EQ(reward->RewardType, RewardType::Gem);
    EXPECT_EQ(reward->TargetItemType, App::GameUserInterfaceType::Money);
}

TEST(ModelAssetsTest, MissionSaveKeyIsTheFourthNamePart) {
    struct Case {
        const char* Name;
        const char* Key;
    };
    // The key ends at the next dot, so "a.b.c.Delta.e" gives Delta. Three parts, an empty fourth
    // part after a trailing dot, and an empty name each give an empty key.
    const Case cases[] = {
        {"Missions.Stage1.Yard.FirstSpots", "FirstSpots"},
        {"a.b.c.Delta.e", "Delta"},
        {"a.b.c", ""},
        {"a.b.c.", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MissionSO::SaveKey(c.Name), c.Key) << c.Name;
    }
}

} // namespace
} // namespace AppData::Tests
