// The shipped game's promotion: a first stage at five stars with the second stage's price opens the
// county scrapworks by taps on the stage selection, the new stage runs its own yard from its own
// starting money, survives a restart, and the first stage is found again as it was left.

#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/StageSD.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/BuyJunkVehicleHandler.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/screens/stages/StageItemComponent.h"
#include "game/screens/stages/StageSelectionUI.h"
#include "game/world/audio/MusicBP.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/audio/AudioClip.h"
#include "engine/di/Container.h"
#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // Buys the cheapest offer of the marketplace as its buy button does; the price paid.
    float BuyCheapestVehicle() {
        std::shared_ptr<AppData::Entities::JunkVehicle> cheapest;
        for (const auto& offer : Market().JunkBuyList) {
            if (cheapest == nullptr || offer->Cost < cheapest->Cost) {
                cheapest = offer;
            }
        }
        if (cheapest == nullptr || cheapest->Cost > Stage().Money.Value()) {
            return 0.0f;
        }
        const float before = Stage().Money.Value();
        game->StageContext()->Resolve<engine::mediator::Mediator>().Send(
            Marketplace::Commands::BuyJunkVehicleCommand(cheapest));
        return before - Stage().Money.Value();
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
    game->RunSeconds(10.0);
    int bought = 0;
    float spent = 0.0f;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (const float price = BuyCheapestVehicle(); price > 0.0f) {
            ++bought;
            spent += price;
        }
        game->RunSeconds(5.0);
    }
    ASSERT_GE(bought, 2);
    const float afterBuying = Stage().Money.Value();
    for (int minute = 0; minute < 8; ++minute) {
        game->RunSeconds(60.0);
    }
    EXPECT_GE(Yard().JunkVehiclesInYard.Count(), 1) << "the tow truck and the forklift bring the cars in";
    EXPECT_GT(Stage().Money.Value(), afterBuying) << "the customers pay for the parts they strip";

    // Quit and start again: the game resumes on the county scrapworks with what it had.
    Quit();
    nlohmann::json saved = ReadSave();
    EXPECT_EQ(saved["StageSettings"]["LastStage"], "Stage2");
    EXPECT_THAT(saved["StageSettings"]["UnlockedStages"].get<std::vector<std::string>>(),
                UnorderedElementsAre("Stage1", "Stage2"));
    const nlohmann::json& county2 = saved["Stages"]["Stage2"];
    EXPECT_GE(county2["Statistics"]["VehiclesPurchasedTotal"].get<int>(), bought);
    EXPECT_GT(county2["Statistics"]["CheckoutCustomersTotal"].get<int>(), 0);
    const float savedMoney = county2["Money"].get<float>();
    const std::size_t savedVehicles = county2["JunkVehicles"].size() + county2["JunkPickupQueue"].size();
    EXPECT_GE(savedVehicles, 1u);
    EXPECT_EQ(saved["Stages"]["Stage1"]["Money"], firstBefore["Money"]) << "nothing is paid for a stage";
    EXPECT_EQ(saved["Stages"]["Stage1"]["Upgrades"], firstBefore["Upgrades"]);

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
