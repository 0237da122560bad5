/*
 * Ties one goal row to its live value: Spawn subscribes to the source that FindGoalSource picks,
 * OnValue filters changes, and SetCompleted writes progress, status and completion back into the
 * goal and shows them. The row keeps a raw pointer to the goal, which must stay alive until
 * Despawn or the next Spawn.
 */
#include "game/guided/missions/UI_MissionGoal_Item.h"

#include "game/guided/missions/GoalSources.h"
#include "game/model/progress/Goal.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace App {

void UI_MissionGoal_Item::Init(Missions::StatisticsState& statistics, Upgrades::UpgradeState& upgrades,
                               Quillaret::Common::IFeatureLogger& logger) {
    _statisticsState = &statistics;
    _upgradeState = &upgrades;
    _logger = &logger;
}

void UI_MissionGoal_Item::Spawn(AppData::Entities::Goal* goal) {
    // A reused row drops its old subscription before taking the new goal, or the old source would
    // go on changing _current.
    _disposables.Clear();
    _goalData = goal;
    _watching = false;
    _current = 0;
    Object().SetActive(true);
    if (goal == nullptr) {
        return;
    }
    _perMinuteFormat = IsPerMinuteFormat(goal->Type);
    UpdateName();

    const GoalSource source = FindGoalSource(*goal, *_statisticsState, *_upgradeState);
    if (!source.Found()) {
        // Content leaves such goals out; one that slips through is shown but never judged.
        _logger->Error("goal type " + GoalTypeName(goal->Type) + " unsupported");
        SetCompleted(goal->Completed.Value(), 0, goal->Value);
        return;
    }
    // Subscribing hands over the present value at once, so the value is known before it is judged.
    if (source.Int != nullptr) {
        _disposables.Add(source.Int->Subscribe([this](const std::int32_t& value) { OnValue(value); }));
    }
    if (source.Float != nullptr) {
        _disposables.Add(
            source.Float->Subscribe([this](const float& value) { OnValue(engine::text::RoundToEven(value)); }));
    }
    SetCompleted(goal->Completed.Value(), _current, goal->Value);
    if (goal->Completed.Value()) {
        return;
    }
    // Set only after subscribing, so the first value handed over is merely stored. The next call
    // then judges it, and a goal already reached completes at once.
    _watching = true;
    SetCompleted(_current >= goal->Value, _current, goal->Value);
}

// Skips repeats after rounding: a float going from 4.1 to 4.3 stays 4 and causes no redraw.
void UI_MissionGoal_Item::OnValue(std::int32_t value) {
    if (value == _current && _watching) {
        return;
    }
    _current = value;
    if (_watching) {
        SetCompleted(value >= _goalData->Value, value, _goalData->Value);
    }
}

void UI_MissionGoal_Item::SetCompleted(bool completed, std::int32_t current, std::int32_t target) {
    if (_goalData == nullptr) {
        return;
    }
    // Needs both numbers above zero, which also rules out dividing by zero; otherwise the stored
    // progress stays. 3 of 12 gives 0.25, and 15 of 12 is held at 1.
    if (current > 0 && target > 0) {
        _goalData->Progress.Set(std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f));
    }
    if (ProgressBarSlider != nullptr) {
        ProgressBarSlider->SetValueWithoutNotify(_goalData->Progress.Value());
    }
    _goalData->Status = std::string(completed ? CompletedPrefix : OpenPrefix) +
                        engine::text::Format(_perMinuteFormat ? "{0} {1:N0}min/{2:N0}min" : "{0} {1:N0}/{2:N0}",
                                             _goalData->DisplayName, current, target);
    UpdateName();
    if (completed) {
        _goalData->Completed.Set(true);
        // Latched: the goal keeps the value that completed it.
        _watching = false;
        _disposables.Clear();
    }
}

void UI_MissionGoal_Item::UpdateName() {
    if (Name != nullptr && _goalData != nullptr) {
        Name->SetText(_goalData->Status);
    }
}

// Stops the updates before the goal pointer is cleared, because OnValue reads the goal without a
// null check while watching.
void UI_MissionGoal_Item::Despawn() {
    _disposables.Clear();
    _watching = false;
    _goalData = nullptr;
    Object().SetActive(false);
}

} // namespace App
