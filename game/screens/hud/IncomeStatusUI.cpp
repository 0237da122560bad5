/*
 * Shows the current money at once, subscribes the label to later changes, and gives the same
 * income record to the chart when content supplied one.
 */
#include "game/screens/hud/IncomeStatusUI.h"

#include "game/rules/missions/StatisticsState.h"
#include "game/screens/statistics/StatisticGraphUI.h"

namespace App {

void IncomeStatusUI::Init(Missions::StatisticsState& statisticsState, engine::tween::TweenManager& tweens) {
    auto& income = statisticsState.Income;
    _label.Init(MoneyText, tweens, income.Value.Value());
    _moneyChanged = income.Value.Subscribe([this](const float& money) { _label.CountTo(money); });
    if (IncomeGraph != nullptr) {
        IncomeGraph->Init(income);
    }
}

} // namespace App
