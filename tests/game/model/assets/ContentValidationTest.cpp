/*
 * Checks that one mistake in the stage content gives one problem text pointing at the right file
 * and field. A table of broken cases supplies edits to the JSON; the test applies them to a copy
 * of the fixture stage, loads that copy and compares the reported problem with the expected start.
 * The edits must be written back before the load, because the problems are read from the database
 * that LoadModelAssets returns.
 */
#include "ModelAssetsTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace AppData::Tests {
namespace {

using Json = nlohmann::json;

// The double braces make nlohmann build an object, not an array: Ref("Parts/Hood") gives {"asset":
// "stages/Stage1/Parts/Hood"}.
Json Ref(const std::string& id) {
    return Json{{"asset", "stages/Stage1/" + id}};
}

// One change to one file of the fixture stage.
struct Edit {
    std::string File; // under stages/Stage1, without ".json"
    // Edits the parsed document in place, so it takes the Json by reference; the test then writes
    // that same object back.
    std::function<void(Json&)> Change;
};

struct BrokenCase {
    const char* Title;
    std::vector<Edit> Edits;
    // Can differ from the edited file: renaming the desk in Upgrades/Checkout/CheckoutCashier1 is
    // reported against Upgrades/Checkout/Checkout_, as its Cashiers[0].
    std::string File;    // the file the message names
    std::string Message; // "<field>: <problem>"
};

std::vector<BrokenCase> BrokenCases() {
    // The edits rely on the order of entries in the fixtures. Entry 0 of AllUpgrades is
    // YardCapacity, so writing it into entry 1 gives a duplicate reported at index 1, while
    // erasing entry 0 leaves the YardCapacity field naming an upgrade outside the list. Reordering
    // a fixture list therefore changes what these cases break.
    return {
        {"dangling reference",
         {{"Upgrades/Yard/Yard", [](Json& j) { j["YardCapacity"] = Ref("Upgrades/Yard/Missing"); }}},
         "Upgrades/Yard/Yard",
         "YardCapacity: no asset stages/Stage1/Upgrades/Yard/Missing"},
        {"reference of the wrong type",
         {{"Upgrades/Yard/Yard", [](Json& j) { j["YardCapacity"] = Ref("Parts/Hood"); }}},
         "Upgrades/Yard/Yard",
         "YardCapacity: stages/Stage1/Parts/Hood is of type JunkVehiclePartSO"},
        {"an upgrade twice in one feature",
         {{"Upgrades/Yard/Yard", [](Json& j) { j["AllUpgrades"][1] = Ref("Upgrades/Yard/YardCapacity"); }}},
         "Upgrades/Yard/Yard",
         "AllUpgrades[1]: a second upgrade named YardCapacity"},
        {"a named upgrade outside AllUpgrades",
         {{"Upgrades/Yard/Yard", [](Json& j) { j["AllUpgrades"].erase(0); }}},
         "Upgrades/Yard/Yard",
         "YardCapacity: YardCapacity is not in AllUpgrades"},
        {"a property of another upgrade",
         {{"Upgrades/Yard/Yard",
           [](Json& j) { j["YardCapacityProperty"] = Ref("Upgrades/Parking/ParkingCapacityProperty"); }}},
         "Upgrades/Yard/Yard",
         "YardCapacityProperty: ParkingCapacity is not a property of YardCapacity"},
        {"one upgrade name in two features",
         {{"Upgrades/Yard/Yard",
           [](Json& j) { j["AllUpgrades"].push_back(Ref("Upgrades/Parking/Parking")); }}},
         "StageAssets",
         "Parking: the upgrade name Parking is used again (first in Yard)"},
        {"a cashier desk the save cannot find",
         {{"Upgrades/Checkout/CheckoutCashier1", [](Json& j) { j["Name"] = "Cashier1"; }}},
         "Upgrades/Checkout/Checkout_",
         "Cashiers[0]: Cashier1 must contain \"CheckoutCashier\""},
        {"a card that is not a card",
         {{"Upgrades/Cards/Cards", [](Json& j) { j["Octopus"] = Ref("Upgrades/Yard/YardCapacity"); }}},
         "Upgrades/Cards/Cards",
         "Octopus: YardCapacity is not a card (its Category must be 2)"},
        {"a mission name of three parts",
         {{"Missions", [](Json& j) { j["Missions"][0]["Name"] = "Missions.Stage1.FirstSpots"; }}},
         "Missions",
         "Missions[0].Name: a mission name needs four dot-separated parts, not "
         "\"Missions.Stage1.FirstSpots\""},
        {"two missions saved under one name",
         {{"Missions", [](Json& j) { j["Missions"][1]["Name"] = "Missions.Stage1.Cards.FirstSpots"; }}},
         "Missions",
         "Missions[1].Name: a second mission whose fourth name part is FirstSpots"},
        {"a goal naming an upgrade the stage does not have",
         {{"Upgrades/Yard/Yard", [](Json& j) { j["AllUpgrades"].erase(1); }},
          {"Missions",
           [](Json& j) { j["Missions"][0]["Goals"][0]["Upgrade"] = Ref("Upgrades/Yard/YardFence"); }}},
         "StageAssets",
         "Missions: goal Missions.Stage1.Goals.YardLevel2 of Missions.Stage1.Yard.FirstSpots names "
         "YardFence, which "
         "no feature of the stage has"},
        {"an Upgrade goal without its upgrade",
         {{"Missions", [](Json& j) { j["Missions"][0]["Goals"][0].erase("Upgrade"); }}},
         "Missions",
         "Missions[0].Goals[0].Upgrade: missing field"},
        {"two parts of one name",
         {{"Parts/Parts", [](Json& j) { j["AllParts"][1] = Ref("Parts/Hood"); }}},
         "Parts/Parts",
         "AllParts[1]: a second part named Hood"},
        {"a vehicle without a price",
         {{"Vehicles/Pickup", [](Json& j) { j["MaxPrice"] = 0; }}},
         "Vehicles/Pickup",
         "MaxPrice: must be above 0"},
        {"an empty vehicle group",
         {{"Vehicles/BarnFindVehicles", [](Json& j) { j["JunkVehicles"] = Json::array(); }}},
         "Vehicles/BarnFindVehicles",
         "JunkVehicles: a group needs at least one vehicle"},
        {"a tool in the wrong grade",
         {{"Tools/Tools", [](Json& j) { j["GoodTools"][0] = Ref("Tools/ImpactWrench"); }}},
         "Tools/Tools",
         "GoodTools[0]: ImpactWrench has the grade 1, not 0"},
        {"a storage without containers",
         {{"Upgrades/ToolRental/ToolRental_", [](Json& j) { j["Containers"] = Json::array(); }}},
         "Upgrades/ToolRental/ToolRental_",
         "Containers: a storage needs at least one container"},
    };
}

// A missing or empty file makes parse throw, so a misspelt Edit::File fails the test instead of
// creating a new file. The stream closes on return, before the caller truncates the same path.
Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

TEST(ContentValidationTest, EachProblemGivesOneMessageNamingFileAndField) {
    for (const auto& broken : BrokenCases()) {
        SCOPED_TRACE(broken.Title);
        // A new folder for each case keeps its edits out of the next case and out of the fixtures
        // themselves.
        tests::support::TempFolder folder;
        std::filesystem::copy(ModelFixtures(), folder.Path(), std::filesystem::copy_options::recursive);
        for (const auto& edit : broken.Edits) {
            const auto path = folder.Path() / "stages/Stage1" / (edit.File + ".json");
            Json json = ReadJson(path);
            edit.Change(json);
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the load reads it.
            std::ofstream(path, std::ios::trunc) << json.dump(2);
        }

        const auto assets = LoadModelAssets(folder.Path(), "model");

        // A second problem would mean that the edit broke more than one rule. The assertion also
        // guards front() below, and a failure here ends the whole test, so later cases do not run.
        ASSERT_EQ(assets->Problems().size(), 1u) << ::testing::PrintToString(assets->Problems());
        const std::string& problem = assets->Problems().front();
        // Only the start is compared, so a message may carry more text after it. For the vehicle
        // without a price it is "model/stages/Stage1/Vehicles/Pickup.json: MaxPrice: must be above
        // 0", with the display root in place of the temporary path.
        const std::string expectedStart = "model/stages/Stage1/" + broken.File + ".json: " + broken.Message;
        EXPECT_EQ(problem.substr(0, expectedStart.size()), expectedStart) << problem;
    }
}

} // namespace
} // namespace AppData::Tests
