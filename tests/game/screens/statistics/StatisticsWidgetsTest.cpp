// The statistics screen's pieces on their own: the chart's scale and colour, the coloured bar and
// the texts of the income and parking rows.

#include "game/model/progress/StatisticDataField.h"
#include "game/screens/statistics/StatisticGraphUI.h"
#include "game/screens/statistics/StatisticProgressBarUI.h"
#include "game/screens/statistics/StatisticsUI.h"
#include "game/shared/Consts.h"

#include "engine/app/FrameClock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineStrip.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

// Builds a chart or a bar from bare scene objects, without starting a game, and feeds it values by
// hand. Charts listen to a statistic field whose clock is never advanced, so its changes fall
// within one minute. The bar moves only when a test updates the tweens. The row texts come from
// static functions and need no scene.
class StatisticsWidgetsTest : public ::testing::Test {
protected:
    // A 100 x 50 chart with its pivot in the middle: relative (x, y) is ((x - 0.5) × 100, (y - 0.5) × 50).
    StatisticGraphUI& Chart(engine::ui::LineStrip*& line) {
        // Each call makes a new object, so a test can build several charts in one scene. The size
        // is set before the graph is added, because the points are placed in relation to it.
        auto& object = ui.CreateObject("Chart");
        object.AddComponent<engine::core::RectTransform>().SetSizeDelta({100.0f, 50.0f});
        line = &object.AddComponent<engine::ui::LineStrip>();
        line->SetPoints(std::vector<glm::vec2>(StatisticGraphUI::CHART_POINTS, glm::vec2(0.0f)));
        return object.AddComponent<StatisticGraphUI>();
    }
    static float RelativeY(const engine::ui::LineStrip& line, std::size_t index) {
        // Undoes the scaling above: y = 12.5 gives 12.5 / 50 + 0.5 = 0.75, and y = -25 gives 0,
        // the bottom edge.
        return line.Points()[index].y / 50.0f + 0.5f;
    }

    // The order of these members matters: field is built with the clock, so the clock comes first.
    // The scene comes last and is destroyed first, while the field and the tweens its components
    // were given still exist.
    engine::app::FrameClock clock;
    AppData::Entities::StatisticDataField field{0.0f, clock};
    engine::tween::TweenManager tweens;
    engine::core::Scene ui{"UI"};
};

TEST_F(StatisticsWidgetsTest, AHistoryOfZerosDrawsTheMiddleLineInRed) {
    engine::ui::LineStrip* line = nullptr;
    // Init draws at once. With a history of zeros the largest change is 0 as well, and dividing by
    // it would give NaN instead of the middle line.
    Chart(line).Init(field);
    for (std::size_t i = 0; i < line->Points().size(); ++i) {
        EXPECT_FLOAT_EQ(RelativeY(*line, i), 0.5f) << i;
    }
    EXPECT_EQ(line->Color(), Consts::Colors::DarkRed);
    EXPECT_EQ(line->Points().size(), 50u);
}

TEST_F(StatisticsWidgetsTest, TheLineIsGreenExactlyWhileTheNewestChangeIsAboveZero) {
    // The newest point lies at 0.5 + 0.5 × newest / largest, where largest is the greatest size
    // reached, gain or loss. Going to 100 and back to 50 leaves 50 against 100, so 0.75. Going to
    // -300 and then 200 leaves 200 against 300, about 0.83.
    const struct {
        const char* Case;
        std::initializer_list<float> Values; // the statistic's values, one after another
        float NewestY;
        bool Green;
    } cases[] = {
        {"a loss: the newest point at the bottom", {-40.0f}, 0.0f, false},
        {"half the largest gain", {100.0f, 50.0f}, 0.75f, true},
        {"a gain given back: zero this minute", {100.0f, 0.0f}, 0.5f, false},
        {"a gain after a larger loss", {-300.0f, 200.0f}, 0.5f + 0.5f * (200.0f / 300.0f), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // A clock and field for each case, so that the largest change of one does not set the
        // scale of the next.
        engine::app::FrameClock caseClock;
        AppData::Entities::StatisticDataField caseField(0.0f, caseClock);
        engine::ui::LineStrip* line = nullptr;
        Chart(line).Init(caseField);
        for (const float value : c.Values) {
            caseField.Value.Set(value);
        }
        EXPECT_NEAR(RelativeY(*line, 49), c.NewestY, 1e-5f);
        EXPECT_EQ(line->Color(), c.Green ? Consts::Colors::LightGreen : Consts::Colors::DarkRed);
    }
}

TEST_F(StatisticsWidgetsTest, AChartWithFixedColoursKeepsItsOwn) {
    engine::ui::LineStrip* line = nullptr;
    auto& chart = Chart(line);
    const engine::math::Color blue{0.2f, 0.4f, 0.9f, 1.0f};
    line->SetColor(blue);
    // Has to be set before Init, which would otherwise colour the line red for its history of
    // zeros.
    chart.IsUsingRelativeColors = false;
    chart.Init(field);
    field.Value.Set(100.0f);
    // The first gain is also the largest so far, 100 / 100, so its point touches the top. Fixed
    // colours do not affect the scale.
    EXPECT_FLOAT_EQ(RelativeY(*line, 49), 1.0f);
    EXPECT_EQ(line->Color(), blue);
}

TEST_F(StatisticsWidgetsTest, TheBarIsRedOrangeOrGreenByQuartersAndFillsToTheClampedValueInASecond) {
    auto& object = ui.CreateObject("Bar");
    object.AddComponent<engine::core::RectTransform>();
    auto& progress = object.AddComponent<engine::ui::Image>();
    auto& fillObject = ui.CreateObject("Fill", &object.GetTransform());
    fillObject.AddComponent<engine::core::RectTransform>();
    auto& fill = fillObject.AddComponent<engine::ui::Image>();
    auto& bar = object.AddComponent<StatisticProgressBarUI>();
    // Progress is the image whose fill amount grows, while Fill is the child that takes the
    // colour. Both are assigned before Init.
    bar.Progress = &progress;
    bar.Fill = &fill;
    bar.Init(tweens);
    // The colour follows the value before clamping and the fill follows it after: -0.2 is red with
    // nothing filled. The sign alone does not decide, as -0.5 is green, and 0.125, half of a
    // quarter, still belongs to orange.
    const struct {
        float Value;
        engine::math::Color Colour;
        float Filled;
    } cases[] = {
        {0.1f, Consts::Colors::DarkOrange, 0.1f}, {0.2f, Consts::Colors::DarkGreen, 0.2f},
        {-0.2f, Consts::Colors::DarkRed, 0.0f},   {-0.5f, Consts::Colors::DarkGreen, 0.0f},
        {1.7f, Consts::Colors::DarkGreen, 1.0f},  {0.125f, Consts::Colors::DarkOrange, 0.125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        // The cases share one bar, so each fill starts from where the case before it ended.
        bar.SetStatProgress(c.Value);
        // Checked before the tweens move: the colour changes at once and only the fill takes time.
        EXPECT_EQ(fill.Color(), c.Colour);
        // Two half-second steps make up the full second the fill needs.
        tweens.Update(0.5f);
        tweens.Update(0.5f);
        EXPECT_NEAR(progress.FillAmount(), c.Filled, 1e-5f);
    }
}

TEST_F(StatisticsWidgetsTest, TheIncomeRowReadsTheWholePeriodAsHoursAndAsMinutes) {
    // The arguments are rate, total, average and period, but the text puts the average before the
    // total. 7,200 seconds reads as 2h and again as 120m.
    EXPECT_EQ(StatisticsUI::IncomeText(1234.4f, 1234567.0f, 987, 7200.0),
              "<sprite index=44> 1,234/min\n<sprite index=44> 987/2h 120m\n<sprite index=44> 1,234,567 Total");
    // Halves round away from zero, so -20.5 becomes -21. An empty period prints zeros, so a game
    // just started still gets a full text.
    EXPECT_EQ(StatisticsUI::IncomeText(-20.5f, 0.0f, 0, 0.0),
              "<sprite index=44> -21/min\n<sprite index=44> 0/0h 0m\n<sprite index=44> 0 Total");
}

TEST_F(StatisticsWidgetsTest, TheParkingRowShowsItsRateThenTheTakenOutOfTheOpenSpots) {
    // The counts arrive as floats and are shown without decimals.
    EXPECT_EQ(StatisticsUI::ParkingText(2.0f, 3.0f, 10.0f), "<sprite index=60> 2/min\n<sprite index=60> 3/10");
    // Thousands are grouped in this row as well, and the sprite is the caller's choice.
    EXPECT_EQ(StatisticsUI::PerMinuteText(Consts::TextSprites::VEHICLE, 1500.0f), "<sprite index=79> 1,500/min");
}

} // namespace
} // namespace App::Tests
