// Save files the stage opens besides its own latest ones: a file written before scrap cubes were saved,
// and one that has no record for the stage at all.

#include "game/model/jobs/ScrapCube.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/Cashier.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/records/SaveState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/shared/IIdGenerator.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "tests/game/records/SaveTestSupport.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/core/Transform.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>

namespace App::Tests {
namespace {

using Json = nlohmann::ordered_json;

YardSpotComponent* SpotHolding(Junkyard::JunkyardState& yard, std::int64_t vehicleId) {
    for (YardSpotComponent* spot : yard.YardSpots) {
        if (spot->JunkVehicleId() == vehicleId) {
            return spot;
        }
    }
    return nullptr;
}

// The fixture was written before the stage record had "ScrapCubes", and it carries "ScrapBales", a key
// of a later version: a reader skips what it does not know.
TEST(StageRecordLoadTest, AFileFromBeforeScrapCubesOpensTheStageAsItWasSaved) {
    const std::string file =
        ::tests::support::ReadAll(Save::Tests::FixturePath("stage-before-scrap-cubes.json"));
    RulesTestStage stage({}, file);
    auto& yard = stage.Get<Junkyard::JunkyardState>();

    EXPECT_FLOAT_EQ(stage.Get<StageState>().Money.Value(), 1500.5f);
    ASSERT_EQ(yard.JunkVehiclesInYard.Count(), 1);
    const auto& vehicle = yard.JunkVehiclesInYard.At(0);
    YardSpotComponent* spot = SpotHolding(yard, 11);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->Id(), 3);
    ASSERT_NE(vehicle->BehaviorTransform, nullptr);
    EXPECT_EQ(vehicle->BehaviorTransform->Parent(), &spot->GetTransform());
    EXPECT_TRUE(yard.ScrapCubesInPickupPile.Empty());
    ASSERT_EQ(stage.Get<Marketplace::MarketplaceState>().JunkPickupList.Count(), 1);

    // The queued part is the vehicle's own, held for the parts department: no one else can take it, and
    // the yard does not count it as free.
    auto& picking = stage.Get<PartsShop::PartsShopState>().PickingParts;
    ASSERT_EQ(picking.Count(), 1);
    EXPECT_EQ(picking.At(0), *vehicle->Parts.Find("Door1"));
    EXPECT_TRUE(picking.At(0)->TakenByManager.Value());
    EXPECT_TRUE(picking.At(0)->IsReserved.Value());
    EXPECT_EQ(yard.AvailablePartsInYard.Value(), 1);
    // New ids continue above the largest stored one (the part 210), not at the stored counter's 40.
    EXPECT_GT(stage.Get<IIdGenerator<std::int64_t>>().GenerateId(), 210);
    EXPECT_THAT(stage.Logs().Lines(engine::io::LogChannel::Error), ::testing::IsEmpty());

    // The stage's next save writes the same records, and no cubes while there are none.
    const Json before = Json::parse(file)["SaveVersion_1.0.0"]["Stages"]["Stage1"];
    const Json after = Json::parse(stage.SaveAndRead())["SaveVersion_1.0.0"]["Stages"]["Stage1"];
    EXPECT_FALSE(after.contains("ScrapCubes"));
    EXPECT_FALSE(after.contains("ScrapBales"));
    EXPECT_EQ(after["JunkVehicles"][0]["Id"], 11);
    EXPECT_EQ(after["JunkVehicles"][0]["YardId"], 3);
    EXPECT_EQ(after["JunkVehicles"][0]["Parts"].size(), 2u);
    EXPECT_EQ(after["JunkPickupQueue"][0]["Id"], 21);
    EXPECT_EQ(after["PartsShopQueue"][0]["Name"], "Door1");
    EXPECT_EQ(after["Upgrades"], before["Upgrades"]);
}

TEST(StageRecordLoadTest, AStageTheFileHasNoRecordOfStartsAsANewStage) {
    RulesTestStage stage({}, R"({ "SaveVersion_1.0.0": {
        "StageSettings": { "UnlockedStages": ["Stage1"], "LastStage": "Stage1" },
        "Stages": { "Retired": { "Money": 12.0 } } } })");
    auto& yard = stage.Get<Junkyard::JunkyardState>();

    EXPECT_FLOAT_EQ(stage.Get<StageState>().Money.Value(), Save::StageSD::StartMoney);
    EXPECT_TRUE(yard.JunkVehiclesInYard.Empty());
    ASSERT_EQ(yard.Cashiers.Count(), 1);
    EXPECT_EQ(yard.AvailablePartsInYard.Value(), 0);
    const auto& stages = stage.Get<Save::SaveState>().SaveGameData().Stages;
    ASSERT_NE(stages.Find("Stage1"), nullptr);
    ASSERT_NE(stages.Find("Retired"), nullptr);

    const Json saved = Json::parse(stage.SaveAndRead())["SaveVersion_1.0.0"]["Stages"];
    EXPECT_FLOAT_EQ(saved["Stage1"]["Money"].get<float>(), Save::StageSD::StartMoney);
    EXPECT_FLOAT_EQ(saved["Retired"]["Money"].get<float>(), 12.0f) << "another stage's record is kept";
}

TEST(StageRecordLoadTest, AStrippedVehicleThatFindsNoSpotIsScrapOnThePileAndBrokenScrapIsDropped) {
    RulesSceneLayout layout;
    layout.YardSpots = 1;
    RulesTestStage stage(layout, R"({ "SaveVersion_1.0.0": {
        "General": { "LastIdGenerated": 40 },
        "StageSettings": { "UnlockedStages": ["Stage1"], "LastStage": "Stage1" },
        "Stages": { "Stage1": {
          "JunkVehicles": [
            { "Id": 11, "YardId": 0, "Name": "Pickup", "Cost": 800.0,
              "Parts": [ { "Id": 110, "VehicleId": 11, "Name": "Hood", "Condition": 2 } ] },
            { "Id": 12, "YardId": 0, "Name": "Pickup", "Cost": 900.0, "Parts": [] } ],
          "ScrapCubes": [ 5.0, -3.0 ] } } } })");
    auto& yard = stage.Get<Junkyard::JunkyardState>();

    ASSERT_EQ(yard.JunkVehiclesInYard.Count(), 1);
    EXPECT_EQ(yard.JunkVehiclesInYard.At(0)->Id(), 11);
    // Nothing is left on it to sell, so it is not fetched again: it is the cube the crusher would make.
    EXPECT_TRUE(stage.Get<Marketplace::MarketplaceState>().JunkPickupList.Empty());
    std::vector<float> pile;
    for (const AppData::Entities::IScrapCubeView* cube : yard.ScrapCubesInPickupPile) {
        pile.push_back(cube->Cube().ScrapValue);
    }
    EXPECT_THAT(pile, ::testing::ElementsAre(5.0f, 90.0f));
    EXPECT_TRUE(stage.Logged("no yard spot for saved stripped vehicle Pickup; its scrap lies on the pile"));
    EXPECT_TRUE(stage.Logged("dropped saved scrap cube of stage 'Stage1' worth -3"));
}

} // namespace
} // namespace App::Tests
