// The statistics screen on the shipped game: opened from its heads-up button, it reads the yard's
// figures after an hour of play, and a department's Go button takes the player to that department.

#include "game/frame/ManageUI.h"
#include "game/model/configs/PartsShopConfig.h"
#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/model/progress/StatisticDataField.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/screens/statistics/DepartmentItemUI.h"
#include "game/screens/statistics/StatisticGraphUI.h"
#include "game/screens/statistics/StatisticItemUI.h"
#include "game/screens/statistics/StatisticsUI.h"
#include "game/shared/Consts.h"
#include "tests/game/scenario/HeadlessGame.h"
#include "tests/game/scenario/UiDriver.h"

#include "engine/di/Container.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineStrip.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace App::scenario {
namespace {

using engine::text::Format;

// Starts the shipped game from the late-game save and compares the texts, sliders and chart of the
// statistics screen with the states and configs they are drawn from. Expected texts are rebuilt
// from live values at the moment of checking, so they hold however the simulated hour turns out.
// Checks for values above zero keep an idle yard from passing unnoticed. SetUp leaves the panel
// hidden, and a test that needs it open taps its button first.
constexpr const char* Panel = "RootCanvas/PanelContainer/StatisticsPanel";

// Returns the text with its version key still around the data, and passes it on unparsed.
// JUNKYARD_SOURCE_DIR must be set, as its value goes straight into the path; a file that cannot be
// opened gives an empty string.
std::string LateGameSave() {
    std::ifstream in(std::filesystem::path(std::getenv("JUNKYARD_SOURCE_DIR")) / "tests/fixtures/headless/late-game.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StatisticsScenarioTest : public ScenarioTest {
protected:
    // Content and save must be in place before Start, and the driver needs the started game. If
    // the screen is not found, the ASSERT ends SetUp and the test's body does not run.
    void SetUp() override {
        _content = ShippedContent();
        WriteSave(LateGameSave());
        game = &Start();
        driver = std::make_unique<UiDriver>(*game);
        screen = driver->Get<StatisticsUI>(Panel);
        ASSERT_NE(screen, nullptr);
    }
    template <class T>
    T& Resolve() {
        // Serves configs as well as states, because the stage's container resolves both.
        return game->StageContext()->Resolve<T>();
    }
    static const std::string& Text(const engine::ui::Text* text) { return text->GetText(); }

    HeadlessGame* game = nullptr;
    std::unique_ptr<UiDriver> driver;
    StatisticsUI* screen = nullptr;
};

TEST_F(StatisticsScenarioTest, AfterAnHourOfPlayTheScreenReadsTheYardsFigures) {
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/StatisticsButton"));
    // The hour passes with the panel open, so the texts checked below were kept up to date and not
    // just filled on opening.
    game->RunSeconds(3600.0);
    // The same path gives StatisticsUI in SetUp and ManageUI here: the panel's object carries
    // both, and ManageUI is the one that knows whether it is shown.
    ASSERT_TRUE(driver->Get<ManageUI>(Panel)->IsShown());

    auto& stats = Resolve<Missions::StatisticsState>();
    auto& yard = Resolve<Junkyard::JunkyardState>();
    const auto& income = stats.Income;
    // With no income the comparisons below would hold between zeros and prove little.
    ASSERT_GT(income.ValueTotal().Value(), 0.0f) << "an hour of a busy yard earns money";
    // More than 3,000 seconds is over 0.83 hours, which rounds to the "1h" looked for further
    // down.
    ASSERT_GT(stats.LongTermAverageIncomePeriodSeconds(), 3000.0);
    const std::string money(Consts::TextSprites::MONEY);
    // The period appears twice in full, not as hours and a remainder: 3,600 seconds reads "1h
    // 60m".
    EXPECT_EQ(Text(screen->Income->StatText),
              Format("{0} {1:N0}/min\n", money, income.ValuePerMinute().Value()) +
                  Format("{0} {1:N0}/{2:N0}h {3:N0}m\n", money, stats.LongTermAverageIncome(),
                         stats.LongTermAverageIncomePeriodSeconds() / 3600.0,
                         stats.LongTermAverageIncomePeriodSeconds() / 60.0) +
                  Format("{0} {1:N0} Total", money, income.ValueTotal().Value()));
    // A fixed piece of text, checked apart from the Format calls, so a mistake shared by the
    // screen and the expectation in the hours would still show.
    EXPECT_NE(Text(screen->Income->StatText).find("/1h "), std::string::npos) << Text(screen->Income->StatText);
    EXPECT_EQ(Text(screen->Customers->StatText),
              Format("<sprite index=26> {0:N0}/min", stats.CustomersDataField.ValueAddedPerMinute().Value()));
    EXPECT_EQ(Text(screen->Yard->StatText),
              Format("<sprite index=79> {0:N0}/min", stats.YardDataField.ValueAddedPerMinute().Value()));
    EXPECT_EQ(Text(screen->Parking->StatText),
              Format("<sprite index=60> {0:N0}/min\n<sprite index=60> {1}/{2}",
                     stats.ParkingDataField.ValueAddedPerMinute().Value(), yard.CountTakenParkingSpots.Value(),
                     yard.CountMaxParkingSpots.Value()));

    const struct {
        const char* Row;
        DepartmentItemUI* Item;
        // A reference, so the rate is read when the row is checked. Progress below is copied when
        // the table is built; both happen after the hour has passed.
        const AppData::Entities::StatisticDataField& Statistic;
        float Progress;
    } departments[] = {
        {"parts department", screen->PartsDepartmentItem, Resolve<PartsShop::PartsShopState>().PartsShopIncomeDataField(),
         Resolve<PartsShop::PartsShopState>().UpgradeProgress.Value()},
        {"service area", screen->ServiceAreaDepartmentItem,
         Resolve<ServiceArea::ServiceAreaState>().VehiclesProcessedDataField(),
         Resolve<ServiceArea::ServiceAreaState>().UpgradeProgress().Value()},
        {"tool rental", screen->ToolRentalDepartmentItem, Resolve<AppData::Configs::ToolRentalConfig>().IncomeDataField(),
         Resolve<ToolRental::ToolRentalState>().UpgradeProgress.Value()},
    };
    for (const auto& d : departments) {
        SCOPED_TRACE(d.Row);
        ASSERT_NE(d.Item, nullptr);
        EXPECT_EQ(Text(d.Item->Income), Format("{0} {1:N0}/min", money, d.Statistic.ValueAddedPerMinute().Value()));
        // No upgrade was bought during the hour: the percentage the screen showed first still stands.
        EXPECT_EQ(Text(d.Item->Speed), Format("{0:P0}", d.Progress));
        // The slider takes the same fraction that the text shows as a percentage.
        EXPECT_FLOAT_EQ(d.Item->UpgradeProgress->Value(), d.Progress);
        // A progress of 0 would also match a row that was never filled.
        EXPECT_GT(d.Progress, 0.0f);
    }

    // The income chart: the newest change per minute, scaled to the hour's largest, coloured by its sign.
    const auto& line = *screen->Income->Graph->Object().GetComponent<engine::ui::LineStrip>();
    ASSERT_EQ(line.Points().size(), 50u);
    // The history runs from oldest to newest, so the last of the 50 places holds the current
    // minute.
    const float newest = income.ValuePerMinuteHistory()[49]->Value();
    // A change of exactly zero counts as red.
    EXPECT_EQ(line.Color(), newest > 0.0f ? Consts::Colors::LightGreen : Consts::Colors::DarkRed);
}

TEST_F(StatisticsScenarioTest, ADepartmentsGoButtonOpensThatDepartmentsPanel) {
    ASSERT_TRUE(driver->Tap("RootCanvas/MainUIButtons/StatisticsButton"));
    game->RunSeconds(0.6);
    ASSERT_TRUE(driver->Get<ManageUI>(Panel)->IsShown());

    ASSERT_TRUE(driver->Tap(screen->ServiceAreaDepartmentItem->GoButton->Object()));
    // Long enough for one panel to leave and the other to come in. Both are checked, as Go must
    // close this screen and not merely open another over it.
    game->RunSeconds(0.6);
    EXPECT_FALSE(driver->Get<ManageUI>(Panel)->IsShown());
    EXPECT_TRUE(driver->Get<ManageUI>("RootCanvas/PanelContainer/ServiceAreaPanel")->IsShown());
}

TEST_F(StatisticsScenarioTest, TheTextsAreFilledWhenTheScreenStartsAndFollowTheStatisticsWhileHidden) {
    EXPECT_FALSE(driver->Get<ManageUI>(Panel)->IsShown());
    // The panel has not been opened in this test, so these texts were written when the game
    // started.
    for (const StatisticItemUI* row : {screen->Income, screen->Customers, screen->Yard, screen->Parking}) {
        EXPECT_FALSE(Text(row->StatText).empty()) << row->Object().Name();
    }
    auto& money = Resolve<StageState>().Money;
    // Read before the money changes. The income statistic follows the stage's money, so adding
    // 1,000 there raises a total of 500 to "1,500 Total".
    const float total = Resolve<Missions::StatisticsState>().Income.ValueTotal().Value();
    money.Set(money.Value() + 1000.0f);
    // Read straight after the change, with no frame run and the panel still hidden.
    EXPECT_NE(Text(screen->Income->StatText).find(Format("{0:N0} Total", total + 1000.0f)), std::string::npos)
        << Text(screen->Income->StatText);
}

} // namespace
} // namespace App::scenario
