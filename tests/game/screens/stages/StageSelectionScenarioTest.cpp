// The stage selection played with a finger: from the heads-up button to another stage and back, on the
// start-up fixture's two playable stages (Riverside, and Hilltop at 1,000) and its placeholder
// (Coastline), and on the shipped game.

#include "game/frame/ManageUI.h"
#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/save/StageSwitch.h"
#include "game/screens/stages/StageItemComponent.h"
#include "game/screens/stages/StageSelectionUI.h"
#include "game/shared/SceneLoadMessage.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/rx/MessageBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Drives whole games from a written save: the panel is opened by tapping its button, a card is
// found by its stage's name and pressed, and the outcome is read from the running stage, the
// loaded scenes, the log and the save file. Play must come first, since it writes the save, starts
// the game and builds the driver that the other helpers use. A switch replaces the stage's state
// and the UI scene, so states are resolved again and panels and cards looked up again after each
// one.
constexpr const char* PanelPath = "RootCanvas/PanelContainer/StageSelectionUI";
constexpr const char* ButtonPath = "RootCanvas/StageSelectionButton";
constexpr const char* ShippedButtonPath = "RootCanvas/MainUIButtons/StageSelectionButton";

// A stage record with that much money, one upgrade and one bought vehicle waiting for its tow truck.
nlohmann::json StageRecord(float money, std::int64_t vehicleId, const std::string& vehicle,
                           const std::vector<std::string>& parts) {
    // What both fixture stages have in common. JunkVehicles starts empty, so the one vehicle a
    // record holds is the one put in the pickup queue below.
    nlohmann::json record = nlohmann::json::parse(R"({
        "Upgrades": [{"Name": "ServiceArea", "Level": 1}], "CollectedMissions": [], "ToolStorage": [],
        "PartStorage": [], "PartsShopQueue": [], "JunkVehicles": []})");
    record["Money"] = money;
    nlohmann::json saved = {{"Id", vehicleId}, {"YardId", 0}, {"Name", vehicle}, {"Year", 1988}, {"Category", 0},
                            {"Color", "#3366AA"}, {"Cost", 300.0}, {"Parts", nlohmann::json::array()}};
    // Part ids run on from the vehicle's own: vehicle 501 with three parts gives 502, 503 and 504.
    // Two vehicles therefore need ids further apart than their part counts.
    std::int64_t partId = vehicleId;
    for (const auto& part : parts) {
        saved["Parts"].push_back({{"Id", ++partId}, {"VehicleId", vehicleId}, {"Name", part}, {"Condition", 2},
                                  {"Value", 25.0}, {"VehicleName", vehicle}});
    }
    // json::array keeps the single vehicle wrapped in a list, which is the shape the queue has in
    // the save.
    record["JunkPickupQueue"] = nlohmann::json::array({saved});
    return record;
}

// Riverside holds `riversideMoney` and a hatchback; Hilltop, when given, 1,234 and a pickup.
nlohmann::json FixtureSave(float riversideMoney, bool withHilltop, const std::vector<std::string>& unlocked) {
    // LastIdGenerated lies above the highest id used in the records, 604, so ids counted on from
    // it do not meet the saved ones. LastStage makes Riverside the stage these games start on.
    nlohmann::json save = {{"General", {{"HoursPlayed", 0.5}, {"LastIdGenerated", 700}}},
                           {"StageSettings", {{"UnlockedStages", unlocked}, {"LastStage", "Riverside"}}}};
    save["Stages"]["Riverside"] = StageRecord(riversideMoney, 501, "Hatchback", {"Hood", "Trunk", "Door1"});
    // Without this record Hilltop is a stage that has never been played, and switching to it has
    // no saved state to restore.
    if (withHilltop) {
        save["Stages"]["Hilltop"] = StageRecord(1234.0f, 601, "Pickup", {"Hood", "Door1", "Door2"});
    }
    return save;
}

// Looks in the pickup queue and then in the yard, because a vehicle may have been towed in by the
// time the game saves. A list absent from the record counts as empty, but the record itself must
// be a JSON object: value() throws on null, which is what indexing a missing stage gives.
std::vector<std::int64_t> SavedVehicleIds(const nlohmann::json& record) {
    std::vector<std::int64_t> ids;
    for (const char* list : {"JunkPickupQueue", "JunkVehicles"}) {
        for (const auto& vehicle : record.value(list, nlohmann::json::array())) {
            ids.push_back(vehicle["Id"].get<std::int64_t>());
        }
    }
    return ids;
}

// Returns the file as it stands, so two reads can be compared to see whether anything was written.
// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StageSelectionScenarioTest : public ScenarioTest {
protected:
    // The save has to be on disk before Start, and the driver is bound to the game that Start
    // returns, so the three steps cannot change places.
    void Play(const nlohmann::json& save) {
        WriteSave(save);
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
    }

    // Resolved from the current stage's context on each call, so after a switch it gives the new
    // stage's state. Keep values across a switch, not the reference.
    StageState& Stage() { return game->StageContext()->Resolve<StageState>(); }
    Upgrades::UpgradeState& Upgrades() { return game->StageContext()->Resolve<Upgrades::UpgradeState>(); }
    // Gathers the waiting vehicles first and those in the yard second, the same order as
    // SavedVehicleIds, so the result does not depend on whether the tow truck has come yet.
    std::vector<std::int64_t> LiveVehicleIds() {
        std::vector<std::int64_t> ids;
        for (const auto& vehicle : game->StageContext()->Resolve<Marketplace::MarketplaceState>().VehiclesAwaitingYard()) {
            ids.push_back(vehicle->Id());
        }
        for (const auto& vehicle : game->StageContext()->Resolve<Junkyard::JunkyardState>().JunkVehiclesInYard.Items()) {
            ids.push_back(vehicle->Id());
        }
        return ids;
    }

    // Opens the panel from its heads-up button and gives it the time to slide in.
    StageSelectionUI& Open(const char* button = ButtonPath) {
        StageSelectionUI* panel = driver->Get<StageSelectionUI>(PanelPath);
        EXPECT_NE(panel, nullptr);
        // Open works once per started UI scene: on a panel already showing, this check fails.
        // Fetch such a panel through the driver instead.
        EXPECT_FALSE(panel->IsShown()) << "the panel waits hidden";
        EXPECT_TRUE(driver->Tap(button));
        game->RunSeconds(0.6);
        EXPECT_TRUE(panel->IsShown());
        return *panel;
    }
    StageItemComponent& Card(StageSelectionUI& panel, const std::string& stage) {
        for (StageItemComponent* card : panel.Cards()) {
            // A card may have no stage assigned, so the pointer is tested before the name is read.
            if (card->Stage() != nullptr && card->Stage()->Name == stage) {
                return *card;
            }
        }
        // A reference has no empty value to return; the exception ends the test as failed and
        // names the stage that was looked for.
        throw std::logic_error("no card for " + stage);
    }
    static std::string Label(const StageItemComponent& card) { return card.PlayStageLabel->GetText(); }

    // Counts the announcements that the scenes are about to go.
    void CountSwitches() {
        // Counting begins at this call, so the start of the game is not included. The total is
        // never reset, and a test with two switches expects 2 at its end.
        _switches = game->Engine().Bus().Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
            [this](const Quillaret::Common::SceneLoadMessage&) { ++switches; });
    }

    // Not owned here. It points to the game started last, and a restart has to replace both it and
    // the driver.
    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
    int switches = 0;
    // Declared last and so destroyed first, before the counter that its callback increments.
    engine::rx::Subscription _switches;
};

TEST_F(StageSelectionScenarioTest, TappingTheCardsSwitchesToTheOtherStageAndBackKeepingBothStages) {
    Play(FixtureSave(5000.0f, true, {"Riverside"}));
    // Taken as a number now, because after the switch Upgrades() answers for Hilltop.
    const std::int32_t riversideStars = Upgrades().StageStarsRx.Value();
    StageSelectionUI& panel = Open();
    EXPECT_EQ(panel.Title->GetText(), "<sprite name=Button-Stages> Stage Selection <sprite name=Button-Stages>");
    // An ASSERT, since the lines below index into the list.
    ASSERT_EQ(panel.Cards().size(), 3u);
    EXPECT_EQ(panel.Cards()[0]->Stage()->Name, "Riverside") << "the cards follow the project's stages";
    EXPECT_EQ(panel.Cards()[0]->Object().GetTransform().Parent(), &panel.StageItemContainer->GetTransform());
    StageItemComponent& hilltop = Card(panel, "Hilltop");
    EXPECT_EQ(hilltop.StageName->GetText(), "Hilltop");
    EXPECT_EQ(hilltop.StageDescription->GetText(), "The yard up on the hill.");
    EXPECT_EQ(Label(Card(panel, "Riverside")), "Playing");
    EXPECT_FALSE(Card(panel, "Riverside").PlayStageButton->IsInteractable());
    EXPECT_EQ(Label(Card(panel, "Coastline")), "Coming Soon");
    EXPECT_FALSE(Card(panel, "Coastline").PlayStageButton->IsInteractable());
    // Hilltop is not in the unlocked list; the 5,000 held covers its price of 1,000.
    EXPECT_EQ(Label(hilltop), "Play");
    ASSERT_TRUE(hilltop.PlayStageButton->IsInteractable());

    ASSERT_TRUE(driver->Tap(hilltop.PlayStageButton->Object()));
    // From here on panel and hilltop belong to the UI scene that was unloaded and must not be used
    // again.
    ASSERT_TRUE(game->RunUntilSwitched());
    // An exact list, so a Riverside scene left loaded would fail it too.
    EXPECT_THAT(game->LoadedScenes(), ElementsAre("Hilltop", "UI"));
    EXPECT_EQ(game->CurrentStage(), "Hilltop");
    EXPECT_FLOAT_EQ(Stage().Money.Value(), 1234.0f);
    EXPECT_THAT(LiveVehicleIds(), ElementsAre(601));
    const std::int32_t hilltopStars = Upgrades().StageStarsRx.Value();
    // Read while the game is still running, so it is the switch itself that stored Riverside. Had
    // the price been taken, the record would hold 4,000 instead of 5,000.
    nlohmann::json saved = ReadSave();
    EXPECT_FLOAT_EQ(saved["Stages"]["Riverside"]["Money"].get<float>(), 5000.0f) << "nothing is paid for a stage";
    EXPECT_THAT(SavedVehicleIds(saved["Stages"]["Riverside"]), ElementsAre(501));

    // The new UI scene has its own panel, on which Hilltop is the stage being played.
    StageSelectionUI& again = Open();
    EXPECT_EQ(Label(Card(again, "Hilltop")), "Playing");
    StageItemComponent& riverside = Card(again, "Riverside");
    EXPECT_EQ(Label(riverside), "Play");
    ASSERT_TRUE(driver->Tap(riverside.PlayStageButton->Object()));
    ASSERT_TRUE(game->RunUntilSwitched());
    EXPECT_EQ(game->CurrentStage(), "Riverside");
    EXPECT_FLOAT_EQ(Stage().Money.Value(), 5000.0f);
    // The stars match the count noted before leaving, so the trip to Hilltop and back neither lost
    // nor added any.
    EXPECT_EQ(Upgrades().StageStarsRx.Value(), riversideStars);
    EXPECT_THAT(LiveVehicleIds(), ElementsAre(501));

    // Quitting on Riverside must leave Hilltop's record as it was when that stage was left.
    Quit();
    saved = ReadSave();
    EXPECT_FLOAT_EQ(saved["Stages"]["Riverside"]["Money"].get<float>(), 5000.0f);
    EXPECT_FLOAT_EQ(saved["Stages"]["Hilltop"]["Money"].get<float>(), 1234.0f);
    EXPECT_THAT(SavedVehicleIds(saved["Stages"]["Riverside"]), ElementsAre(501));
    EXPECT_THAT(SavedVehicleIds(saved["Stages"]["Hilltop"]), ElementsAre(601));
    // The save began with Riverside alone, so Hilltop was added by playing it. The order of the
    // list does not matter.
    EXPECT_THAT(saved["StageSettings"]["UnlockedStages"].get<std::vector<std::string>>(),
                UnorderedElementsAre("Riverside", "Hilltop"));
    EXPECT_EQ(saved["StageSettings"]["LastStage"], "Riverside");

    // Hilltop is unlocked now: back on it, its stars are the ones it had.
    WriteSave(saved);
    // A second game from the save just checked. The old driver belongs to the first game, so a new
    // one is built below before anything is tapped.
    game = &Start();
    EXPECT_EQ(game->CurrentStage(), "Riverside");
    driver = std::make_unique<UiDriver>(*game);
    // With 0 held against a price of 1,000, only the unlocked entry in the save can make the card
    // read "Play".
    Stage().Money.Set(0.0f);
    EXPECT_EQ(Label(Card(Open(), "Hilltop")), "Play") << "an unlocked stage needs no money";
    // The panel is already showing, so it is fetched by its path; Open expects it hidden.
    ASSERT_TRUE(driver->Tap(Card(*driver->Get<StageSelectionUI>(PanelPath), "Hilltop").PlayStageButton->Object()));
    ASSERT_TRUE(game->RunUntilSwitched());
    EXPECT_EQ(game->CurrentStage(), "Hilltop");
    EXPECT_EQ(Upgrades().StageStarsRx.Value(), hilltopStars);
}

TEST_F(StageSelectionScenarioTest, ADoubleTapOnPlaySavesAndSwitchesOnce) {
    // Hilltop has no record here, so the first switch also covers entering a stage for the first
    // time.
    Play(FixtureSave(5000.0f, false, {"Riverside"}));
    CountSwitches();
    StageItemComponent& hilltop = Card(Open(), "Hilltop");
    // Worked out once, so that the second tap lands on the same spot whatever the first one has
    // set going.
    const auto point = driver->ScreenPoint(hilltop.PlayStageButton->Object());
    ASSERT_TRUE(point.has_value());
    for (int tap = 0; tap < 2; ++tap) {
        driver->Press(*point);
        driver->Release(*point);
    }
    ASSERT_TRUE(game->RunUntilSwitched());
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(game->CurrentStage(), "Hilltop");
    EXPECT_THAT(game->LoadedScenes(), ElementsAre("Hilltop", "UI"));

    // Two clicks within one frame, the second before the first has unloaded anything.
    StageItemComponent& riverside = Card(Open(), "Riverside");
    // Invoke calls the handlers directly, without touch input and without a frame passing between
    // the two clicks.
    riverside.PlayStageButton->OnClick.Invoke();
    riverside.PlayStageButton->OnClick.Invoke();
    ASSERT_TRUE(game->RunUntilSwitched());
    // One from the double tap and one from this pair; 3 would mean that the second click was let
    // through.
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(game->CurrentStage(), "Riverside");
    EXPECT_THAT(game->LoadedScenes(), ElementsAre("Riverside", "UI"));
    // The extra click is dropped quietly and not reported as a failed switch.
    EXPECT_FALSE(_log.Contains(engine::io::LogChannel::Warning, "unable to switch"));
}

TEST_F(StageSelectionScenarioTest, AStageTheMoneyDoesNotCoverCannotBeBoughtUntilTheMoneyArrives) {
    // One unit below Hilltop's price of 1,000.
    Play(FixtureSave(999.0f, false, {"Riverside"}));
    CountSwitches();
    // Taken once the game is running, so whatever starting up writes is already part of the text
    // compared later.
    const std::string savedBefore = ReadFile(SaveFile());
    StageSelectionUI& panel = Open();
    StageItemComponent& hilltop = Card(panel, "Hilltop");
    EXPECT_EQ(Label(hilltop), "<sprite index=44> 1,000 required \n");
    EXPECT_FALSE(hilltop.PlayStageButton->IsInteractable());
    // Tap succeeds on a disabled button as well: its result does not say that the button acted, so
    // the switch count is checked separately.
    EXPECT_TRUE(driver->Tap(hilltop.PlayStageButton->Object()));
    // A few frames give a switch that was wrongly started the time to announce itself.
    game->RunFrames(5);
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(game->CurrentStage(), "Riverside");

    // The rule refuses on its own too, whatever the button shows.
    hilltop.PlayStageButton->OnClick.Invoke();
    game->RunFrames(5);
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(ReadFile(SaveFile()), savedBefore) << "a refused switch saves nothing";
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Warning, "unable to play stage Hilltop"));

    // The card follows the money while the panel is open: exactly the price is enough.
    Stage().Money.Set(1000.0f);
    // No frame runs between setting the money and reading the label, so the card has to update
    // within the change itself.
    EXPECT_EQ(Label(hilltop), "Play");
    EXPECT_TRUE(hilltop.PlayStageButton->IsInteractable());
    Stage().Money.Set(999.0f);
    EXPECT_FALSE(hilltop.PlayStageButton->IsInteractable());
    EXPECT_EQ(Label(Card(panel, "Riverside")), "Playing") << "the running stage's card never changes";
}

// Adds nothing to the fixture; it gives the tests on the shipped content a suite name of their
// own.
class ShippedStageSelectionTest : public StageSelectionScenarioTest {};

TEST_F(ShippedStageSelectionTest, TheStageStillToComeReadsComingSoonEvenWhenUnlockedAndAffordable) {
    // Has to be chosen before Play, which starts the game.
    _content = ShippedContent();
    // JUNKYARD_SOURCE_DIR must be set to the root of the sources: getenv returns null otherwise,
    // and a path cannot be built from that.
    nlohmann::json save = nlohmann::json::parse(
        ReadFile(std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR")) / "tests/fixtures/headless/late-game.json"));
    // The file keeps its data under a version key. Only the tree inside is passed to Play, in the
    // same shape as FixtureSave builds.
    nlohmann::json& tree = save["SaveVersion_1.0.0"];
    tree["StageSettings"]["UnlockedStages"].push_back("Stage3");
    Play(tree);
    // Unlocked, five stars and a billion in money: none of the ordinary requirements is left to
    // keep the third card shut.
    Upgrades().StageStarsRx.Set(5);
    Stage().Money.Set(1.0e9f);
    StageSelectionUI& panel = Open(ShippedButtonPath);
    ASSERT_EQ(panel.Cards().size(), 3u);
    EXPECT_EQ(panel.Cards()[2]->Stage()->Name, "Stage3") << "the third stage comes after the second";
    StageItemComponent& coming = Card(panel, "Stage3");
    EXPECT_EQ(Label(coming), "Coming Soon");
    EXPECT_FALSE(coming.PlayStageButton->IsInteractable());
    EXPECT_EQ(coming.StageName->GetText(), "Harbour Salvage");
    EXPECT_EQ(coming.StageDescription->GetText(), "Wrecks by the shipload down at the docks. Coming soon.");
    EXPECT_EQ(coming.StageIcon->Sprite(), "Stage-HarbourSalvage");
    EXPECT_EQ(Label(Card(panel, "Stage1")), "Playing");
    EXPECT_EQ(Card(panel, "Stage1").StageName->GetText(), "Roadside Yard");
    EXPECT_EQ(Label(Card(panel, "Stage2")), "Play") << "the second stage is playable";
    EXPECT_EQ(Card(panel, "Stage2").StageName->GetText(), "County Scrapworks");

    // Pressed anyway, neither card leaves the running stage.
    CountSwitches();
    Card(panel, "Stage3").PlayStageButton->OnClick.Invoke();
    Card(panel, "Stage1").PlayStageButton->OnClick.Invoke();
    game->RunFrames(5);
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(game->CurrentStage(), "Stage1");
    // Both presses are refused but for different reasons, so the whole messages are compared.
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Warning, "unable to play stage Stage3: it is not playable yet"));
    EXPECT_TRUE(_log.Contains(engine::io::LogChannel::Warning, "unable to play stage Stage1: it is the stage being played"));
}

} // namespace
} // namespace App::scenario
