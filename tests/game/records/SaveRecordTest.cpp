/*
 * Checks the JSON form of the save records and the rules for reading them back. Records are
 * written through the fixture's registry and then either read again or parsed as plain JSON to
 * look at keys and values. Missing or unknown keys are tolerated and leave defaults in place,
 * while values of the wrong form are errors. The last group works on the record types alone:
 * colour text, rounding of totals, the tree of a new game and the stage map.
 */
#include "game/records/SaveGameSerializers.h"
#include "game/records/StageInventorySerializers.h"
#include "tests/game/records/SaveTestSupport.h"

#include "engine/io/SaveError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace App::Save::Tests {
namespace {

using Json = nlohmann::ordered_json;

// Lists keys in the order of the text. This relies on ordered_json, because the default json type
// sorts its keys and would hide a wrong order.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

class SaveRecords : public ::testing::Test {
protected:
    template <class T>
    std::vector<std::string> WrittenKeys(const T& record) const {
        // Parses the written text instead of asking the serializer, so the check covers what
        // really ends up in the file.
        return KeysOf(Json::parse(save.ToJson(record)));
    }

    SaveRegistry save;
};

TEST_F(SaveRecords, WholeTreeRoundTripsWithEveryValueIntact) {
    const SaveGameSD tree = SampleTree(save.Clock);
    const SaveGameSD read = save.RoundTrip(tree);
    // Compares exactly and not within a tolerance, so a float that loses its last bit on the way
    // through text fails here.
    EXPECT_EQ(read, tree);
    // Bit-exact floats and 64-bit integers above 2^53.
    EXPECT_EQ(read.Stages.Find("Yard")->Money, 1234.56f);
    // This is 2^53 + 1, which a double cannot hold; a reader passing integers through double would
    // return a number ending in 992.
    EXPECT_EQ(read.General.LastIdGenerated, 9'007'199'254'740'993);
    EXPECT_EQ(read.General.HoursPlayed, 12.345678901234567);
}

TEST_F(SaveRecords, EveryRecordWritesItsKeysInItsFixedOrder) {
    const SaveGameSD tree = SampleTree(save.Clock);
    const StageSD& yard = *tree.Stages.Find("Yard");
    using Keys = std::vector<std::string>;
    EXPECT_EQ(WrittenKeys(tree), (Keys{"Settings", "General", "Perks", "StageSettings", "Stages"}));
    EXPECT_EQ(WrittenKeys(tree.Settings), (Keys{"Music", "Sound"}));
    EXPECT_EQ(WrittenKeys(tree.General),
              (Keys{"InstallDate", "LastLaunchedDate", "HoursPlayed", "LastIdGenerated"}));
    EXPECT_EQ(WrittenKeys(tree.Perks), (Keys{"Gems", "ClaimedDailyRewards", "OfflineIncomePerHour",
                                             "LastDailyRewardDate", "LastOfflineRewardDate", "Cards"}));
    EXPECT_EQ(WrittenKeys(tree.Perks.Cards[0]), (Keys{"Level", "Name", "Setting"}));
    EXPECT_EQ(WrittenKeys(tree.StageSettings), (Keys{"UnlockedStages", "LastStage"}));
    EXPECT_EQ(WrittenKeys(yard.Upgrades[0]), (Keys{"Name", "Level"}));
    EXPECT_EQ(WrittenKeys(yard.ToolStorage[0]), (Keys{"Name", "Grade", "Damage"}));
    EXPECT_EQ(WrittenKeys(yard.JunkVehicles[0]),
              (Keys{"Id", "YardId", "Name", "Year", "Category", "Color", "Cost", "Parts"}));
    // Parts use one layout whether they lie in storage or inside a vehicle, so both places are
    // checked against the same list.
    const Keys partKeys{"Id", "VehicleId", "Name", "Condition", "Value", "VehicleName", "PickingProgress"};
    EXPECT_EQ(WrittenKeys(yard.PartStorage[0]), partKeys);
    EXPECT_EQ(KeysOf(Json::parse(save.ToJson(yard.JunkVehicles[0]))["Parts"][0]), partKeys);
    EXPECT_EQ(WrittenKeys(yard.Statistics),
              (Keys{"MoneyTotal", "VehiclesPurchasedTotal", "BarnFindsAcceptedTotal", "VehiclesCrushedTotal",
                    "ScrapRecycledTotal", "ToolsPurchasedTotal", "ToolsRentedTotal", "ToolsUsedTotal",
                    "CheckoutPartsSoldTotal", "PartsShopPartsSoldTotal", "AllPartsSoldTotal",
                    "PartsInStorageTotal", "ToolsInStorageTotal", "CheckoutCustomersTotal"}));
    const Keys stageKeys{"Money",       "Statistics",  "Upgrades",       "CollectedMissions",
                         "ToolStorage", "PartStorage", "PartsShopQueue", "JunkPickupQueue",
                         "JunkVehicles"};
    // An empty stage still writes all nine keys; empty lists are not left out.
    EXPECT_EQ(WrittenKeys(StageSD{}), stageKeys);
    // Scrap cubes come as an optional last key, only when there are any.
    Keys withCubes = stageKeys;
    withCubes.push_back("ScrapCubes");
    EXPECT_EQ(WrittenKeys(yard), withCubes);
}

TEST_F(SaveRecords, ValuesAreStoredInTheirDocumentedForms) {
    const SaveGameSD tree = SampleTree(save.Clock);
    const Json json = Json::parse(save.ToJson(tree));
    const Json& yard = json["Stages"]["Yard"];
    // The braces hold one pair that starts with a string, which the library turns into the object
    // {"ticks": n} and not into an array.
    EXPECT_EQ(json["General"]["InstallDate"], Json({{"ticks", tree.General.InstallDate.Ticks()}}));
    // Enumerations are stored as their numbers, so renumbering an enumerator would change the
    // meaning of existing saves.
    EXPECT_EQ(yard["ToolStorage"][0]["Grade"], 2);
    EXPECT_EQ(yard["JunkPickupQueue"][0]["Category"], 1);
    EXPECT_EQ(yard["JunkPickupQueue"][0]["Parts"], Json::array());
    EXPECT_EQ(yard["JunkVehicles"][0]["Parts"][1]["Condition"], 4);
    // An optional without a value is written as null and its key stays, unlike the cubes key,
    // which is dropped when empty.
    EXPECT_TRUE(yard["JunkVehicles"][0]["Color"].is_null());
    EXPECT_TRUE(json["Perks"]["Cards"][1]["Name"].is_null());
    // Stages keep the order in which they were added; sorting would put Desert first.
    EXPECT_EQ(KeysOf(json["Stages"]), (std::vector<std::string>{"Yard", "Desert"}));
    EXPECT_EQ(json["Stages"]["Desert"]["Upgrades"], Json::array());
}

TEST_F(SaveRecords, NewGameTreeMatchesTheGoldenFile) {
    const SaveGameSD tree(SaveGameConfig{{"Yard", "Desert", "Arctic"}}, save.Clock);
    // Compares the whole text, so a change in indentation or number format fails as well. The
    // newline is added because the fixture file ends with one.
    EXPECT_EQ(save.ToJson(tree) + "\n", ReadAll(FixturePath("new-game.json")));
}

// Each case is a stored record and a check of what reads back.
struct DefaultCase {
    const char* Name;
    const char* Stored;
    // Runs on the decoded tree. A failed ASSERT inside it leaves only this function, so the cases
    // after it still run.
    std::function<void(const SaveGameSD&)> Check;
};

TEST_F(SaveRecords, MissingUnknownAndMisspelledKeysKeepTheEmptyRecordsValues) {
    const std::vector<DefaultCase> cases = {
        {"root without settings has music and sound on", R"({"Perks": {"Gems": 5}})",
         [](const SaveGameSD& t) {
             // A missing Settings object keeps both switches on, but an object that is present
             // starts from both off: {"Music": true} alone gives sound off, as the next case
             // shows.
             EXPECT_EQ(t.Settings, SettingsSD(true, true));
             EXPECT_EQ(t.Perks.Gems, 5);
         }},
        {"settings with only music has sound off", R"({"Settings": {"Music": true}})",
         [](const SaveGameSD& t) { EXPECT_EQ(t.Settings, SettingsSD(true, false)); }},
        {"dates a file lacks are now", R"({"General": {"HoursPlayed": 2.5}, "Perks": {}})",
         [](const SaveGameSD& t) {
             // Missing dates come from the registry's clock, which the test holds at TestNow().
             EXPECT_EQ(t.General.InstallDate, TestNow());
             EXPECT_EQ(t.General.LastLaunchedDate, TestNow());
             EXPECT_EQ(t.Perks.LastDailyRewardDate, TestNow());
             EXPECT_EQ(t.General.HoursPlayed, 2.5);
         }},
        {"stage without money or with 'money' has the start money",
         R"({"Stages": {"A": {}, "B": {"money": 5.0, "Statistics": {"MoneyTotal": 9}}}})",
         [](const SaveGameSD& t) {
             EXPECT_EQ(t.Stages.Find("A")->Money, 35000.0f);
             // Keys are case-sensitive, so "money" counts as unknown and its 5.0 is ignored in
             // favour of the start money.
             EXPECT_EQ(t.Stages.Find("B")->Money, 35000.0f);
             StatisticsSD expected;
             expected.MoneyTotal = 9;
             EXPECT_EQ(t.Stages.Find("B")->Statistics, expected);
         }},
        {"null unlocked stages and last stage read as empty",
         R"({"StageSettings": {"UnlockedStages": null, "LastStage": null}})",
         [](const SaveGameSD& t) { EXPECT_EQ(t.StageSettings, StageSettingsSD()); }},
        {"tree read from a file holds only the file's stages", R"({"Stages": {"Desert": {"Money": 1.0}}})",
         [](const SaveGameSD& t) {
             // Reading does not add configured stages; that happens later, when SaveState loads
             // the tree.
             EXPECT_EQ(t.Stages.Size(), 1u);
             EXPECT_EQ(t.Stages.Find("Desert")->Money, 1.0f);
         }},
        {"unknown keys everywhere are skipped",
         R"({"Extra": [1, {"x": 2}], "Settings": {"Volume": 3, "Sound": true},
             "Stages": {"A": {"Money": 7.0, "Bonus": "x",
                              "Upgrades": [{"Name": "U", "Level": 3, "Max": 9}],
                              "JunkVehicles": [{"Id": 4, "color": "#000000", "Parts": [{"Name": "P", "Shiny": true}]}]}}})",
         [](const SaveGameSD& t) {
             EXPECT_EQ(t.Settings, SettingsSD(false, true));
             const StageSD& a = *t.Stages.Find("A");
             EXPECT_EQ(a.Money, 7.0f);
             EXPECT_EQ(a.Upgrades, (std::vector<UpgradeSD>{{3, "U"}}));
             // Must be fatal, because the lines below index the first vehicle.
             ASSERT_EQ(a.JunkVehicles.size(), 1u);
             EXPECT_EQ(a.JunkVehicles[0].ColorHex, std::nullopt); // "color" is not "Color"
             VehiclePartSD part;
             part.Name = "P";
             EXPECT_EQ(a.JunkVehicles[0].Parts, (std::vector<VehiclePartSD>{part}));
         }},
        {"a key stored twice keeps the later value",
         R"({"Stages": {"A": {"Upgrades": [{"Level": 3, "Name": "U", "Level": 5}]}}})",
         [](const SaveGameSD& t) { EXPECT_EQ(t.Stages.Find("A")->Upgrades[0].Level, 5); }},
        {"inventory records keep their empty values for missing keys",
         R"({"Stages": {"A": {"ToolStorage": [{"Name": "Wrench"}], "JunkVehicles": [{"Name": "Van"}],
                              "PartStorage": [{}]}}})",
         [](const SaveGameSD& t) {
             const StageSD& a = *t.Stages.Find("A");
             // A tool without a grade reads as Good with no damage, which is the state of an empty
             // record.
             EXPECT_EQ(a.ToolStorage, (std::vector<ToolSD>{{"Wrench", ToolGrade::Good, 0.0f}}));
             JunkVehicleSD van;
             van.Name = "Van";
             EXPECT_EQ(a.JunkVehicles, (std::vector<JunkVehicleSD>{van}));
             EXPECT_TRUE(a.JunkVehicles[0].Parts.empty());
             EXPECT_EQ(a.PartStorage, (std::vector<VehiclePartSD>{VehiclePartSD{}}));
             EXPECT_TRUE(a.ScrapCubes.empty());
         }},
        {"enumeration values are read as stored",
         R"({"Stages": {"A": {"JunkVehicles": [{"Category": 7, "Parts": [{"Condition": 9}]}]}}})",
         [](const SaveGameSD& t) {
             // The reader passes numbers outside the enumeration through unchanged. Replacing an
             // unknown category is left to SaveState, which can log the vehicle and its stage.
             const JunkVehicleSD& vehicle = t.Stages.Find("A")->JunkVehicles[0];
             EXPECT_EQ(static_cast<int>(vehicle.Category), 7);
             EXPECT_EQ(static_cast<int>(vehicle.Parts[0].Condition), 9);
         }},
    };
    for (const DefaultCase& c : cases) {
        // The checks fail inside lambdas shared by one loop, so the trace is what tells which case
        // went wrong.
        SCOPED_TRACE(c.Name);
        c.Check(save.FromJson<SaveGameSD>(c.Stored));
    }
}

TEST_F(SaveRecords, StoredOrderDoesNotMatter) {
    JunkVehicleSD vehicle = SampleTree(save.Clock).Stages.Find("Yard")->JunkVehicles[0];
    // The sample vehicle has no colour, so one is set to make the optional field carry a value
    // through the reordering.
    vehicle.ColorHex = "#102030";
    Json stored = Json::parse(save.ToJson(vehicle));
    Json reversed = Json::object();
    const std::vector<std::string> keys = KeysOf(stored);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        reversed[*key] = stored[*key];
    }
    // Proves that the reversal took effect: Parts is the last key written, so it must now come
    // first. Otherwise the read below would only repeat the normal order.
    ASSERT_EQ(KeysOf(reversed).front(), "Parts");
    EXPECT_EQ(save.FromJson<JunkVehicleSD>(reversed.dump()), vehicle);
}

TEST_F(SaveRecords, ValuesOfTheWrongFormAreReadErrors) {
    // Numbers must fit the field as well as have the right kind: 3000000000 is above the 32-bit
    // signed maximum of 2147483647, and 1e300 is beyond the range of a float. Neither is clamped,
    // and 1.5 is not rounded to an integer.
    const char* cases[] = {
        R"({"Settings": {"Music": 1}})",
        R"({"Perks": {"Gems": 1.5}})",
        R"({"Perks": {"Gems": 3000000000}})",
        R"({"Perks": {"Cards": {"Name": "x"}}})",
        R"({"General": {"InstallDate": 5}})",
        R"({"General": {"InstallDate": {"ticks": -1}}})",
        R"({"Stages": {"A": {"Money": "lots"}}})",
        R"({"Stages": {"A": {"Money": 1e300}}})",
        R"({"Stages": {"A": {"JunkVehicles": [{"Category": "BarnFind"}]}}})",
        R"({"Stages": {"A": {"JunkVehicles": [{"Parts": 3}]}}})",
        R"({"Stages": {"A": {"Statistics": {"MoneyTotal": "x"}}}})",
        R"({"Stages": ["A"]})",
        R"([1, 2])",
    };
    for (const char* stored : cases) {
        SCOPED_TRACE(stored);
        // The exact error type matters, since these failures must be told apart from a key that is
        // merely missing.
        EXPECT_THROW(save.FromJson<SaveGameSD>(stored), engine::io::SaveFormatError);
    }
}

TEST_F(SaveRecords, RecordSerializersAreNotReplacedByDefaultRegistrations) {
    const auto* card = save.Registry.Find<CardSD>();
    ASSERT_NE(dynamic_cast<const CardSDSerializer*>(card), nullptr);
    EXPECT_EQ(save.Registry.PriorityOf<CardSD>(), 1);
    EXPECT_EQ(save.Registry.PriorityOf<std::vector<JunkVehicleSD>>(), 1);
    // Both later attempts must report false, and the pointer comparison at the end shows that the
    // first serializer object is still the registered one.
    EXPECT_FALSE(engine::io::RegisterList<JunkVehicleSD>(save.Registry));
    EXPECT_FALSE(save.Registry.Register<CardSD>(std::make_shared<CardSDSerializer>(), 0));
    EXPECT_EQ(save.Registry.Find<CardSD>(), card);
}

// Channels are scaled by 255 and alpha is ignored: 0.5 gives 127.5, which rounds to 128, or 80 in
// hex. Values outside 0 to 1 are clamped, so 1.2 becomes FF and -0.1 becomes 00. Each channel
// takes two upper-case digits, as in 0A for 10.
TEST(SaveRecordValues, ColourTextRoundsHalfToEvenAndClamps) {
    struct Case {
        engine::math::Color Color;
        const char* Text;
    };
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 0.3f}, "#FF8000"},
        {{0.001f, 1.2f, -0.1f, 1.0f}, "#00FF00"},
        {{0.0f, 0.0f, 0.0f, 0.0f}, "#000000"},
        {{10.0f / 255.0f, 171.0f / 255.0f, 1.0f, 1.0f}, "#0AABFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JunkVehicleSD::ToColorHex(c.Color), c.Text);
    }
}

// A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Totals beyond 32 bits stop at
// the limits, and NaN becomes 0, because converting either straight to an integer is undefined in
// C++.
TEST(SaveRecordValues, StatisticsTotalsRoundHalfToEvenAndSaturate) {
    struct Case {
        double Total;
        std::int32_t Stored;
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {2.4999, 2},
        {7.5, 8},
        {-2.5, -2},
        {1e12, std::numeric_limits<std::int32_t>::max()},
        {-1e12, std::numeric_limits<std::int32_t>::min()},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatisticsSD::ToTotal(c.Total), c.Stored) << c.Total;
    }
}

TEST(SaveRecordValues, NewTreeHasARecordPerConfiguredStageAndOnlyTheFirstUnlocked) {
    const engine::time::FakeClock clock(TestNow());
    const SaveGameSD tree(SaveGameConfig{{"Yard", "Desert", "Arctic"}}, clock);
    EXPECT_EQ(tree.Settings, SettingsSD(true, true));
    EXPECT_EQ(tree.StageSettings.UnlockedStages, (std::vector<std::string>{"Yard"}));
    EXPECT_EQ(tree.StageSettings.LastStage, "Yard");
    ASSERT_EQ(tree.Stages.Size(), 3u);
    std::vector<std::string> names;
    // Iteration follows the configured order, which the names collected here confirm; an
    // alphabetical map would start with Arctic.
    for (const auto& [name, stage] : tree.Stages) {
        names.push_back(name);
        EXPECT_EQ(stage, StageSD{});
        EXPECT_EQ(stage.Money, 35000.0f);
        EXPECT_EQ(stage.Statistics, StatisticsSD{});
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Yard", "Desert", "Arctic"}));
    EXPECT_EQ(tree.General.InstallDate, TestNow());
    EXPECT_EQ(tree.Perks.LastOfflineRewardDate, TestNow());
    // Zero means that no id was handed out yet, so the first generated id is 1.
    EXPECT_EQ(tree.General.LastIdGenerated, 0);
}

TEST(SaveRecordValues, StageRecordsKeepTheirAddressesWhileStagesAreAdded) {
    StageSDMap stages;
    StageSD& first = stages.GetOrAdd("A");
    first.Money = 1.0f;
    // Enough additions to force a growing vector to reallocate, which would leave the reference
    // taken above dangling.
    for (int i = 0; i < 100; ++i) {
        stages.GetOrAdd("S" + std::to_string(i));
    }
    // Asking again for an existing name returns the same record with its money untouched, not a
    // fresh one.
    EXPECT_EQ(&stages.GetOrAdd("A"), &first);
    EXPECT_EQ(stages.Find("A")->Money, 1.0f);
    // Lookup is case-sensitive, and a name that is not there gives null.
    EXPECT_EQ(stages.Find("a"), nullptr);
}

} // namespace
} // namespace App::Save::Tests
