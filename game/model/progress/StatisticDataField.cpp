#include "game/model/progress/StatisticDataField.h"

#include "engine/app/FrameClock.h"

#include <vector>

namespace AppData::Entities {

namespace {

void Fill(StatisticDataField::History& history, double now) {
    history.Reserve(StatisticDataField::HISTORY_SIZE);
    for (int i = 0; i < StatisticDataField::HISTORY_SIZE; ++i)
        history.Add(std::make_shared<StatisticHistoryPoint>(now, 0.0f));
}

// Moves every point one place toward the oldest, in place and without notifying.
void ShiftAll(const StatisticDataField::History& history) {
    for (int i = 0; i < StatisticDataField::LAST_HISTORY_INDEX; ++i)
        history[i]->Shift(*history[i + 1]);
}

} // namespace

StatisticDataField::StatisticDataField(float initialValue, const engine::app::FrameClock& clock)
    : Value(initialValue)
    , _clock(clock)
    , _valuePerMinute(initialValue)
    , _valueAddedPerMinute(initialValue)
    , _valueTotal(initialValue)
    , _lastValue(initialValue) {
    const double now = _clock.RealTimeSinceStartup();
    Fill(_valueHistory, now);
    Fill(_valuePerMinuteHistory, now);
    Fill(_valueAddedPerMinuteHistory, now);
    // The first delivery is the initial value itself: a data point with no change.
    _valueChanged = Value.Subscribe([this](const float& value) { OnValue(value); });
}

void StatisticDataField::OnValue(float value) {
    const float change = value - _lastValue;
    AddDataPoint(value, change);
    if (change > 0.0f)
        _valueTotal.Set(_valueTotal.Value() + change);
    _lastValue = value;
}

void StatisticDataField::AddDataPoint(float value, float change) {
    ShiftAll(_valueHistory);
    ShiftAll(_valuePerMinuteHistory);
    // A history of increases only moves on while there is something to have increased.
    if (value > 0.0f)
        ShiftAll(_valueAddedPerMinuteHistory);

    const double now = _clock.RealTimeSinceStartup();
    const double cutoff = now - MINUTE_SECONDS;

    // The newest change is written before the window is summed, so it always counts in its own minute.
    const auto& newest = _valueHistory[LAST_HISTORY_INDEX];
    newest->SetValue(now, change);
    _valueHistory.Replace(LAST_HISTORY_INDEX, newest);

    float perMinute = 0.0f;
    float addedPerMinute = 0.0f;
    for (const auto& point : _valueHistory) {
        if (point->Time() <= cutoff)
            continue;
        perMinute += point->Value();
        if (point->Value() > 0.0f)
            addedPerMinute += point->Value();
    }

    const auto& perMinutePoint = _valuePerMinuteHistory[LAST_HISTORY_INDEX];
    perMinutePoint->SetValue(now, perMinute);
    _valuePerMinuteHistory.Replace(LAST_HISTORY_INDEX, perMinutePoint);
    _valuePerMinute.Set(perMinute);

    const auto& addedPoint = _valueAddedPerMinuteHistory[LAST_HISTORY_INDEX];
    addedPoint->SetValue(now, addedPerMinute);
    _valueAddedPerMinuteHistory.Replace(LAST_HISTORY_INDEX, addedPoint);
    _valueAddedPerMinute.Set(addedPerMinute);
}

} // namespace AppData::Entities
