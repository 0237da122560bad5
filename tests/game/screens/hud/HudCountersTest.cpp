/*
 * Checks the heads-up counters, the stars and the income chart by setting the stage's state values
 * and reading the text, colours and points that result. No frame loop runs here: a widget is tied
 * to its state by Init, and a count moves only when a test steps the tweens. A counter therefore
 * shows its starting number at once, and later changes appear as time is advanced. The chart needs
 * no steps, as its points follow a change directly.
 */
#include "game/model/progress/StatisticDataField.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/StageState.h"
#include "game/rules/missions/StatisticsState.h"
#include "game/rules/rewards/RewardsState.h"
#include "game/screens/hud/GemStatusUI.h"
#include "game/screens/hud/IncomeStatusUI.h"
#include "game/screens/hud/StageProgressUI.h"
#include "game/screens/statistics/StatisticGraphUI.h"
#include "tests/game/rules/RulesTestStage.h"
#include "tests/support/AllocationCounter.h"

#include "engine/app/FrameClock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineStrip.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App::Tests {
namespace {

// The space at the end is part of the tag, and the exact text comparisons depend on it.
constexpr const char* Gem = "<sprite index=43> ";
constexpr const char* Money = "<sprite index=44> ";

// The heads-up widgets on a small UI scene over a real stage's states.
class HudCountersTest : public ::testing::Test {
protected:
    // The RectTransform goes on before any widget; the chart tests fetch it to set the size.
    engine::core::SceneObject& Node(const std::string& name, engine::core::Transform* parent = nullptr) {
        auto& object = ui.CreateObject(name, parent);
        object.AddComponent<engine::core::RectTransform>();
        return object;
    }
    engine::ui::Text& Label(const std::string& name) { return Node(name).AddComponent<engine::ui::Text>(); }

    // Steps the tweens as frames of a tenth of a second would.
    void Advance(float seconds) {
        // The last step takes only what is left, so 0.25 seconds run as 0.1, 0.1 and 0.05. The
        // small limit keeps a rounding remainder below it from becoming a step of its own.
        for (float left = seconds; left > 1e-6f; left -= 0.1f) {
            tweens.Update(left < 0.1f ? left : 0.1f);
        }
    }
    // The number after the sprite tag, separators dropped.
    static long Number(const engine::ui::Text& label, const char* tag) {
        // With the money tag, "<sprite index=44> 1,234" gives 1234; the tag is cut off first, so
        // its own 44 cannot get into the number. Searching back from position 0 matches only at
        // the very start. Text without digits makes std::stol throw.
        const std::string& text = label.GetText();
        EXPECT_EQ(text.rfind(tag, 0), 0u) << text;
        std::string digits;
        for (char c : text.substr(std::string(tag).size())) {
            if (c != ',') {
                digits += c;
            }
        }
        return std::stol(digits);
    }

    // The number must already be in the text when this returns: the gem test reads 100 with no
    // Advance() in between.
    GemStatusUI& Gems() {
        auto& gems = Node("Gems").AddComponent<GemStatusUI>();
        gems.GemText = &Label("GemText");
        gems.Init(stage.Get<Rewards::RewardsState>(), tweens);
        return gems;
    }
    // Without a graph the counter works alone. A graph passed in here needs no Init from the test,
    // as the money's Init sets it up.
    IncomeStatusUI& Income(StatisticGraphUI* graph = nullptr) {
        auto& money = Node("Money").AddComponent<IncomeStatusUI>();
        money.MoneyText = &Label("MoneyText");
        money.IncomeGraph = graph;
        money.Init(stage.Get<Missions::StatisticsState>(), tweens);
        return money;
    }
    // The amount is set on StageState although the widget is given StatisticsState, so the money
    // tests also rely on the stage linking the two.
    void SetMoney(float money) { stage.Get<StageState>().Money.Set(money); }

    // Declared first and so destroyed last, after the scene whose widgets were given its states.
    RulesTestStage stage;
    // Before the scene, whose widgets end their tweens as they go.
    engine::tween::TweenManager tweens;
    engine::core::Scene ui{"UI"};
};

TEST_F(HudCountersTest, GemsCountUpOverThreeSecondsToTheNewNumber) {
    auto& rewards = stage.Get<Rewards::RewardsState>();
    rewards.Gems.Set(100);
    GemStatusUI& gems = Gems();
    EXPECT_EQ(gems.GemText->GetText(), std::string(Gem) + "100");

    rewards.Gems.Set(250);
    // The getter gives the new target at once, while the text is still counting towards it.
    EXPECT_FLOAT_EQ(gems.Gems(), 250.0f);
    // The text is read at 1.5, 2.0 and 3.1 seconds. Still being below 250 at 2.0 rules out a much
    // shorter count, and the extra 0.1 at the end absorbs rounding in the steps.
    Advance(1.5f);
    const long halfway = Number(*gems.GemText, Gem);
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 250);
    Advance(0.5f);
    EXPECT_LT(Number(*gems.GemText, Gem), 250);
    Advance(1.1f);
    EXPECT_EQ(gems.GemText->GetText(), std::string(Gem) + "250");
}

TEST_F(HudCountersTest, MoneyIsRoundedHalfAwayFromZeroWithThousandsSeparators) {
    IncomeStatusUI& money = Income();
    const struct {
        float Value;
        const char* Shown;
    } cases[] = {
        {1234567.4f, "1,234,567"}, {1234.6f, "1,235"}, {2.5f, "3"}, {0.4f, "0"}, {-0.4f, "0"}, {-2.5f, "-3"},
        {-1234.4f, "-1,234"},      {999.5f, "1,000"},
    };
    // The halves rule out rounding to even, which would turn 2.5 into 2. -0.4 must lose its sign,
    // and 999.5 must be rounded before the separators go in, or the comma of 1,000 would be
    // missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        money.SetMoneyText(c.Value);
        EXPECT_EQ(money.MoneyText->GetText(), std::string(Money) + c.Shown);
    }
}

TEST_F(HudCountersTest, TheMoneyCounterFollowsTheStagesMoneyAndEndsAtTheLatestOfTwoQuickChanges) {
    SetMoney(0.0f);
    IncomeStatusUI& money = Income();
    EXPECT_EQ(money.MoneyText->GetText(), std::string(Money) + "0");

    SetMoney(1000.0f);
    Advance(1.0f);
    const long first = Number(*money.MoneyText, Money);
    // Strictly between the two ends, so the first count is still running when the second change
    // comes.
    ASSERT_GT(first, 0);
    ASSERT_LT(first, 1000);

    // The second count starts from the number on screen and only rises: no jump back, no flicker
    // between two counts, and the first count's end does not show once it is due.
    SetMoney(5000.0f);
    long last = first;
    // Forty frames make 4 seconds, past the end of both counts. A three-second count that began a
    // second earlier would be due after about 20 of them, and a late write of its 1,000 would show
    // as a fall.
    for (int frame = 0; frame < 40; ++frame) {
        Advance(0.1f);
        const long now = Number(*money.MoneyText, Money);
        EXPECT_GE(now, last) << "frame " << frame;
        last = now;
    }
    EXPECT_EQ(money.MoneyText->GetText(), std::string(Money) + "5,000");
    EXPECT_FLOAT_EQ(money.Money(), 5000.0f);
    // The widget is the key its tweens are looked up by; a finished count must leave none behind.
    EXPECT_FALSE(tweens.IsTweening(&money));
}

TEST_F(HudCountersTest, ACounterAtRestCostsAFrameNothing) {
    SetMoney(10.0f);
    IncomeStatusUI& money = Income();
    Gems();
    SetMoney(20000.0f);
    Advance(3.2f);
    ASSERT_EQ(money.MoneyText->GetText(), std::string(Money) + "20,000");
    // Counting begins only after set-up and after the text has reached its end, so just the idle
    // updates are measured.
    const tests::support::AllocationCounter allocations;
    Advance(1.0f);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(HudCountersTest, StarsAreYellowUpToTheStageStarsAndGreyAfter) {
    auto& upgrades = stage.Get<Upgrades::UpgradeState>();
    auto& progress = Node("Progress").AddComponent<StageProgressUI>();
    auto& bar = Node("Bar").AddComponent<engine::ui::Slider>();
    progress.ProgressSlider = &bar;
    for (int i = 0; i < 5; ++i) {
        progress.Stars.push_back(&Node("Star" + std::to_string(i)).AddComponent<engine::ui::Image>());
    }
    // Comes after the slider and the five stars are assigned, so the widget has them when it is
    // tied to the state.
    progress.Init(upgrades);

    const engine::math::Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
    const engine::math::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    // Ends at 0 again to show that stars also turn back to grey. With 3, indexes 0 to 2 are yellow
    // and 3 and 4 grey.
    for (const int stars : {0, 3, 5, 0}) {
        SCOPED_TRACE(stars);
        upgrades.StageStarsRx.Set(stars);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(progress.Stars[i]->Color(), i < stars ? yellow : grey) << "star " << i;
        }
    }
    upgrades.StageProgressRx.Set(0.4f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.4f);
}

// The chart fills a 100 × 50 rectangle around its centre: relative (x, y) lands at
// ((x - 0.5) × 100, (y - 0.5) × 50) pixels.
TEST_F(HudCountersTest, TheChartScalesTheLargestChangePerMinuteToTheEdgeAroundAMiddleZero) {
    engine::app::FrameClock clock;
    AppData::Entities::StatisticDataField field(0.0f, clock);
    auto& chartObject = Node("Chart");
    chartObject.GetComponent<engine::core::RectTransform>()->SetSizeDelta({100.0f, 50.0f});
    auto& line = chartObject.AddComponent<engine::ui::LineStrip>();
    // Filled with 7s first, so the checks below prove that Init overwrites each point.
    line.SetPoints(std::vector<glm::vec2>(StatisticGraphUI::CHART_POINTS, glm::vec2(7.0f)));
    auto& chart = chartObject.AddComponent<StatisticGraphUI>();
    chart.Init(field);
    ASSERT_EQ(line.Points().size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) {
        EXPECT_FLOAT_EQ(line.Points()[i].y, 0.0f) << i; // no change yet: the middle line
        // Points are 1/50 of the width apart, so the last one, at 0.98, lands at 48 pixels and not
        // on the right edge at 50.
        EXPECT_NEAR(line.Points()[i].x, (static_cast<float>(i) * 0.02f - 0.5f) * 100.0f, 1e-4f) << i;
    }

    field.Value.Set(100.0f); // +100 this minute: the newest point at the top
    EXPECT_FLOAT_EQ(line.Points()[49].y, 25.0f);
    EXPECT_FLOAT_EQ(line.Points()[48].y, 0.0f);

    // The change is net over the minute, from 0 to -200, not the -300 since the last value. The
    // scale follows the largest size, now 200, so the earlier 100 moves to index 48 and is drawn
    // at 100 / 200 × 25 = 12.5.
    field.Value.Set(-200.0f); // -200 over the minute now: the newest at the bottom, the one before halfway up
    EXPECT_FLOAT_EQ(line.Points()[49].y, -25.0f);
    EXPECT_FLOAT_EQ(line.Points()[48].y, 12.5f);
    EXPECT_FLOAT_EQ(line.Points()[47].y, 0.0f);
    EXPECT_EQ(line.Points().size(), 50u);
}

TEST_F(HudCountersTest, TheMoneyCountersChartFollowsTheStagesMoney) {
    auto& chartObject = Node("IncomeGraph");
    chartObject.GetComponent<engine::core::RectTransform>()->SetSizeDelta({100.0f, 50.0f});
    auto& line = chartObject.AddComponent<engine::ui::LineStrip>();
    auto& chart = chartObject.AddComponent<StatisticGraphUI>();
    Income(&chart);
    ASSERT_EQ(line.Points().size(), 50u) << "a chart without its points gets them once";
    // Added to the money the stage already has, because a fixed amount could be a fall and would
    // then be drawn at the bottom. As the only change it is also the largest, so it reaches the
    // top edge.
    SetMoney(stage.Get<StageState>().Money.Value() + 1.0e6f);
    EXPECT_FLOAT_EQ(line.Points()[49].y, 25.0f);
}

} // namespace
} // namespace App::Tests
