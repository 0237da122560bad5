// The scripted player on the shipped first stage: a new game through the tutorial and half an hour of
// play, at the pace the stage is tuned for. And its stage switch, on the start-up fixture's two
// playable stages, and its report.

#include "tools/pace/ScriptedPlayer.h"

#include "tests/game/scenario/HeadlessGame.h"
#include "tools/pace/PaceReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace App::pace {
namespace {

class ScriptedPlayerTest : public scenario::ScenarioTest {};

TEST_F(ScriptedPlayerTest, ANewGamePlaysTheTutorialAndHalfAnHourAtThePace) {
    _content = scenario::ShippedContent();
    _tutorials = true;
    scenario::HeadlessGame& game = Start();
    ScriptedPlayer player(game);
    ASSERT_TRUE(player.PlayTutorial(900.0)) << "the tutorial did not end";
    const double tutorialEnd = player.Elapsed();
    player.Play(30.0 * 60.0);

    const PaceSummary summary = player.Summary();
    ASSERT_TRUE(summary.FirstPurchaseMinute.has_value());
    EXPECT_LE(*summary.FirstPurchaseMinute, 1.0) << "the first purchase comes in the first minute";
    ASSERT_TRUE(summary.TutorialEndMinute.has_value());
    EXPECT_LE(*summary.TutorialEndMinute, 15.0);
    EXPECT_NEAR(*summary.TutorialEndMinute, tutorialEnd / 60.0, 0.1);

    const auto& timeline = player.Timeline();
    ASSERT_GE(timeline.size(), static_cast<std::size_t>(tutorialEnd / 60.0) + 30u) << "a row a minute";
    for (std::size_t i = 0; i < timeline.size(); ++i) {
        EXPECT_EQ(timeline[i].Minute, static_cast<int>(i));
    }
    double lastMinutes = 0.0;
    for (std::size_t i = timeline.size() - 5; i < timeline.size(); ++i) {
        lastMinutes += timeline[i].IncomePerMinute;
    }
    EXPECT_GT(lastMinutes, 0.0) << "the yard earns at the end";
    EXPECT_GT(timeline.back().CarsInYard, 0);
    EXPECT_GT(timeline.back().CustomersServed, 0);
    EXPECT_GE(timeline.back().Stars, timeline.front().Stars);
    EXPECT_GT(summary.Purchases, 10) << "the policy buys cars and upgrades after the tutorial";

    // While the second stage's card cannot be played, the player stays.
    if (!summary.NextStageOpenMinute.has_value()) {
        EXPECT_FALSE(summary.NextStageSwitchMinute.has_value());
        EXPECT_EQ(game.CurrentStage(), "Stage1");
    }
    EXPECT_TRUE(_log.Lines(engine::io::LogChannel::Error).empty())
        << ::testing::PrintToString(_log.Lines(engine::io::LogChannel::Error));
}

// The fixture's Hilltop opens at 1,000 of Riverside's money: the first card after the running
// stage's whose Play button can be pressed is played, and the player goes on there, never back.
TEST_F(ScriptedPlayerTest, TheFirstPlayableStageCardIsPlayed) {
    WriteSave(nlohmann::json::parse(R"({
        "General": {"HoursPlayed": 0.5, "LastIdGenerated": 700},
        "StageSettings": {"UnlockedStages": ["Riverside"], "LastStage": "Riverside"},
        "Stages": {"Riverside": {"Money": 5000.0, "Upgrades": [{"Name": "ServiceArea", "Level": 1}],
            "CollectedMissions": [], "ToolStorage": [], "PartStorage": [], "PartsShopQueue": [],
            "JunkPickupQueue": [], "JunkVehicles": []}}})"));
    scenario::HeadlessGame& game = Start();
    ScriptedPlayer player(game);
    player.Play(70.0);

    EXPECT_EQ(game.CurrentStage(), "Hilltop");
    const PaceSummary summary = player.Summary();
    EXPECT_EQ(summary.NextStageOpenMinute, 0);
    ASSERT_TRUE(summary.NextStageSwitchMinute.has_value());
    EXPECT_LE(*summary.NextStageSwitchMinute, 1);
    EXPECT_EQ(player.Timeline().back().Stage, "Hilltop") << "the timeline follows the stage played";
    EXPECT_EQ(player.Timeline().front().Stage, "Riverside");
}

TEST(PaceReportTest, TheTimelineIsWrittenAsARowAMinuteAndDrawnAsAChart) {
    std::vector<PaceSample> timeline;
    for (int minute = 0; minute <= 90; ++minute) {
        timeline.push_back({minute, "Stage1", 1000.0 + minute * 50.0, minute / 10, std::min(5, minute / 20),
                            minute * 12.5, minute / 5, minute * 3});
    }
    std::ostringstream csv;
    WriteTimelineCsv(timeline, csv);
    std::istringstream lines(csv.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "minute,stage,money,gems,stars,income_per_minute,cars_in_yard,customers_served");
    std::getline(lines, line);
    EXPECT_EQ(line, "0,Stage1,1000,0,0,0,0,0");
    int rows = 1;
    while (std::getline(lines, line)) {
        ++rows;
    }
    EXPECT_EQ(rows, 91);

    const engine::render::Bitmap chart = DrawChart(timeline, "SEED 0");
    ASSERT_GT(chart.Width, 0);
    ASSERT_EQ(chart.Rgba.size(), static_cast<std::size_t>(chart.Width) * chart.Height * 4);
    // Each of the three series leaves its colour on the chart.
    for (const auto& [r, g, b] :
         {std::tuple{30, 110, 200}, std::tuple{30, 160, 70}, std::tuple{220, 130, 20}}) {
        bool found = false;
        for (std::size_t i = 0; i + 3 < chart.Rgba.size() && !found; i += 4) {
            found = chart.Rgba[i] == r && chart.Rgba[i + 1] == g && chart.Rgba[i + 2] == b;
        }
        EXPECT_TRUE(found) << r << "," << g << "," << b;
    }

    PaceSummary summary;
    summary.FirstPurchaseMinute = 0.5;
    std::ostringstream text;
    PrintSummary(summary, text);
    EXPECT_NE(text.str().find("first purchase minute: 0.5\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("star 5 minute: never\n"), std::string::npos);
}

} // namespace
} // namespace App::pace
