// The shipped game's promotion: a first stage at five stars with the second stage's price opens the
// county scrapworks by taps on the stage selection, the new stage runs its own yard from its own
// starting money, survives a restart, and the first stage is found again as it was left.

#include "game/frame/ManageUI.h"
#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/StageSD.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/screens/marketplace/MarketplaceUI.h"
#include "game/screens/stages/StageItemComponent.h"
#include "game/screens/stages/StageSelectionUI.h"
#include "game/world/audio/MusicBP.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace App::scenario {
namespace {

using ::testing::UnorderedElementsAre;

constexpr const char* PanelPath = "RootCanvas/PanelContainer/StageSelectionUI";
constexpr const char* ButtonPath = "RootCanvas/MainUIButtons/StageSelectionButton";
constexpr const char* MarketplacePanel = "RootCanvas/PanelContainer/MarketplacePanel";
constexpr float SecondStageCost = 250000.0f;

// The late-game save: the first stage with every upgrade bought (five stars), holding `money`.
nlohmann::json LateGame(float money) {
    const std::filesystem::path file =
        std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR")) / "tests/fixtures/headless/late-game.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json tree = nlohmann::json::parse(text.str())["SaveVersion_1.0.0"];
    tree["Stages"]["Stage1"]["Money"] = money;
    return tree;
}

// A saved stage record's upgrade levels by name.
std::map<std::string, int> Levels(const nlohmann::json& record) {
    std::map<std::string, int> levels;
    for (const auto& upgrade : record["Upgrades"]) {
        levels[upgrade["Name"].get<std::string>()] = upgrade["Level"].get<int>();
    }
    return levels;
}

class SecondStageScenarioTest : public ScenarioTest {
protected:
    SecondStageScenarioTest() { _content = ShippedContent(); }

    void Resume() {
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
    }
    StageState& Stage() { return game->StageContext()->Resolve<StageState>(); }
    Upgrades::UpgradeState& Upgrades() { return game->StageContext()->Resolve<Upgrades::UpgradeState>(); }
    Marketplace::MarketplaceState& Market() { return game->StageContext()->Resolve<Marketplace::MarketplaceState>(); }
    Junkyard::JunkyardState& Yard() { return game->StageContext()->Resolve<Junkyard::JunkyardState>(); }

    StageSelectionUI& Open() {
        EXPECT_TRUE(driver->Tap(ButtonPath));
        game->RunSeconds(0.6);
        auto* panel = driver->Get<StageSelectionUI>(PanelPath);
        if (panel == nullptr || !panel->IsShown()) {
            throw std::logic_error("the stage selection did not open");
        }
        return *panel;
    }
    static StageItemComponent& Card(StageSelectionUI& panel, const std::string& stage) {
        for (StageItemComponent* card : panel.Cards()) {
            if (card->Stage() != nullptr && card->Stage()->Name == stage) {
                return *card;
            }
        }
        throw std::logic_error("no card for " + stage);
    }
    static std::string Label(const StageItemComponent& card) { return card.PlayStageLabel->GetText(); }

    // Buys the first level of an upgrade the way its panel's button does.
    void Buy(const char* upgrade) {
        AppData::Upgrades::EntityUpgrade* entity = Upgrades().Find(upgrade);
        ASSERT_NE(entity, nullptr) << upgrade;
        const float before = Stage().Money.Value();
        ASSERT_TRUE(entity->Upgrade()) << upgrade;
        EXPECT_LT(Stage().Money.Value(), before) << upgrade << " is paid for";
    }
    // Opens the marketplace from its heads-up button, asks for fresh offers, waits until they have
    // loaded and taps Buy on the top one (the list opens sorted by price); the price paid, 0 when the
    // money does not cover it. Closes the panel again.
    float BuyCheapestVehicle() {
        EXPECT_TRUE(driver->Tap("RootCanvas/MainUIButtons/MarketplaceButton"));
        game->RunSeconds(0.6);
        auto* screen = driver->Get<MarketplaceUI>(MarketplacePanel);
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(driver->Tap(std::string(MarketplacePanel) + "/Body/Toolbar/RefreshButton"));
        const auto loading = [screen] {
            return std::any_of(screen->BuyList().begin(), screen->BuyList().end(),
                               [](const JunkBuyUI* row) { return row->IsLoading(); });
        };
        // An offer loads for up to the computer upgrade's time, a minute before its first level.
        for (int second = 0; second < 65 && loading(); ++second) {
            game->RunSeconds(1.0);
        }
        float paid = 0.0f;
        for (const engine::core::Transform* child : screen->BuyListContainer->GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                const JunkBuyUI& top = *child->Object().GetComponent<JunkBuyUI>();
                const float before = Stage().Money.Value();
                EXPECT_TRUE(driver->Tap(top.BuyButton->Object()));
                paid = before - Stage().Money.Value();
                break;
            }
        }
        EXPECT_TRUE(driver->Tap(driver->Get<ManageUI>(MarketplacePanel)->CloseButton->Object()));
        game->RunSeconds(0.6);
        return paid;
    }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
};

TEST_F(SecondStageScenarioTest, FiveStarsAndTheMoneyOpenTheCountyScrapworksWhichPlaysResumesAndLeavesTheFirstStageAsItWas) {
    WriteSave(LateGame(SecondStageCost));
    Resume();
    ASSERT_EQ(game->CurrentStage(), "Stage1");
    EXPECT_EQ(Upgrades().StageStarsRx.Value(), 5) << "the late game has every level of the first stage";
    const std::int32_t firstLevels = Upgrades().UpgradeLevelsTotal();
    const nlohmann::json firstBefore = ReadSave()["Stages"]["Stage1"];

    StageSelectionUI& panel = Open();
    ASSERT_EQ(panel.Cards().size(), 3u);
    StageItemComponent& county = Card(panel, "Stage2");
    EXPECT_EQ(county.StageName->GetText(), "County Scrapworks");
    EXPECT_EQ(county.StageIcon->Sprite(), "Stage-CountyScrapworks");
    EXPECT_EQ(Label(county), "Play") << "exactly the price at five stars opens it";
    Stage().Money.Set(SecondStageCost - 1.0f);
    EXPECT_FALSE(county.PlayStageButton->IsInteractable()) << "a dollar short keeps it shut";
    Stage().Money.Set(SecondStageCost);
    ASSERT_TRUE(county.PlayStageButton->IsInteractable());

    ASSERT_TRUE(driver->Tap(county.PlayStageButton->Object()));
    ASSERT_TRUE(game->RunUntilSwitched());
    ASSERT_EQ(game->CurrentStage(), "Stage2");
    EXPECT_FLOAT_EQ(Stage().Money.Value(), Save::StageSD::StartMoney) << "a new stage starts from its own money";
    EXPECT_EQ(Upgrades().StageStarsRx.Value(), 0);
    const auto& music = game->StageContext()->Resolve<MusicBP>().AllLayersBP();
    ASSERT_NE(music.at(0).AudioClip, nullptr);
    EXPECT_EQ(music[0].AudioClip->Name, "music_stage2") << "the county's own clip leads its music";
    EXPECT_FALSE(_log.Contains(engine::io::LogChannel::Warning, "stays silent"));

    // Its own machines and its own counter from its starting money, then cars from its marketplace.
    for (const char* upgrade : {"ServiceArea", "TowTruck1", "Forklift1", "CheckoutCashier1"}) {
        Buy(upgrade);
    }
    // A car bought by taps on the marketplace; the marketplace manager (the late game's card)
    // buys more by itself.
    const float paid = BuyCheapestVehicle();
    EXPECT_GT(paid, 0.0f) << "the cheapest offer is within the money left";
    const float afterBuying = Stage().Money.Value();
    float lowest = afterBuying;
    for (int second = 0; second < 8 * 60; ++second) {
        game->RunSeconds(1.0);
        lowest = std::min(lowest, Stage().Money.Value());
    }
    EXPECT_GE(Yard().JunkVehiclesInYard.Count(), 1) << "the tow truck and the forklift bring the cars in";
    EXPECT_GT(Stage().Money.Value(), lowest) << "the customers pay for the parts they strip";

    // Quit and start again: the game resumes on the county scrapworks with what it had.
    Quit();
    nlohmann::json saved = ReadSave();
    EXPECT_EQ(saved["StageSettings"]["LastStage"], "Stage2");
    EXPECT_THAT(saved["StageSettings"]["UnlockedStages"].get<std::vector<std::string>>(),
                UnorderedElementsAre("Stage1", "Stage2"));
    const nlohmann::json& county2 = saved["Stages"]["Stage2"];
    EXPECT_GE(county2["Statistics"]["VehiclesPurchasedTotal"].get<int>(), 2);
    EXPECT_GT(county2["Statistics"]["CheckoutCustomersTotal"].get<int>(), 0);
    EXPECT_GT(county2["Statistics"]["MoneyTotal"].get<int>(), 0) << "money earned on the county's books";
    const float savedMoney = county2["Money"].get<float>();
    const std::size_t savedVehicles = county2["JunkVehicles"].size() + county2["JunkPickupQueue"].size();
    EXPECT_GE(savedVehicles, 1u);
    EXPECT_EQ(saved["Stages"]["Stage1"]["Money"], firstBefore["Money"]) << "nothing is paid for a stage";
    EXPECT_EQ(Levels(saved["Stages"]["Stage1"]), Levels(firstBefore));

    Resume();
    ASSERT_EQ(game->CurrentStage(), "Stage2");
    EXPECT_FLOAT_EQ(Stage().Money.Value(), savedMoney);
    EXPECT_EQ(Yard().JunkVehiclesInYard.Count() + static_cast<int>(Market().VehiclesAwaitingYard().size()),
              static_cast<int>(savedVehicles));
    EXPECT_EQ(Upgrades().Find("TowTruck1")->CurrentLevel().Value(), 1);

    // Back to the roadside yard, unlocked now: it is as it was left.
    StageSelectionUI& again = Open();
    EXPECT_EQ(Label(Card(again, "Stage2")), "Playing");
    StageItemComponent& roadside = Card(again, "Stage1");
    ASSERT_EQ(Label(roadside), "Play");
    ASSERT_TRUE(driver->Tap(roadside.PlayStageButton->Object()));
    ASSERT_TRUE(game->RunUntilSwitched());
    ASSERT_EQ(game->CurrentStage(), "Stage1");
    EXPECT_FLOAT_EQ(Stage().Money.Value(), SecondStageCost);
    EXPECT_EQ(Upgrades().UpgradeLevelsTotal(), firstLevels);
    EXPECT_EQ(Upgrades().StageStarsRx.Value(), 5);
    EXPECT_EQ(ReadSave()["Stages"]["Stage2"]["Money"].get<float>(), savedMoney) << "the county's record stays";
}

} // namespace
} // namespace App::scenario
