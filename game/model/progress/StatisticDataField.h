#pragma once

#include "game/model/progress/StatisticHistoryPoint.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <memory>

namespace engine::app {
class FrameClock;
}

namespace AppData::Entities {

// Follows one observed value of the game: its owner writes Value, and the field derives from the
// changes a running total of the increases, the sums of the changes and of the increases over the last
// minute of real time, and a 50-point history of each. The histories are made once and shift in place.
class StatisticDataField {
public:
    using Inject = engine::di::Inject<const engine::app::FrameClock&>;
    using Factory = engine::di::Factory<StatisticDataField, float>;
    using History = engine::rx::ReactiveCollection<std::shared_ptr<StatisticHistoryPoint>>;

    static constexpr int HISTORY_SIZE = 50;
    static constexpr int LAST_HISTORY_INDEX = HISTORY_SIZE - 1;
    static constexpr double MINUTE_SECONDS = 60.0;

    StatisticDataField(float initialValue, const engine::app::FrameClock& clock);
    StatisticDataField(const StatisticDataField&) = delete;
    StatisticDataField& operator=(const StatisticDataField&) = delete;

    // The observed absolute value; written by the owner.
    engine::rx::ReactiveProperty<float> Value;

    // Oldest first; index LAST_HISTORY_INDEX is the newest.
    const History& ValueHistory() const { return _valueHistory; }
    const History& ValuePerMinuteHistory() const { return _valuePerMinuteHistory; }
    const History& ValueAddedPerMinuteHistory() const { return _valueAddedPerMinuteHistory; }
    const engine::rx::IReadOnlyReactiveProperty<float>& ValuePerMinute() const { return _valuePerMinute; }
    const engine::rx::IReadOnlyReactiveProperty<float>& ValueAddedPerMinute() const {
        return _valueAddedPerMinute;
    }
    const engine::rx::IReadOnlyReactiveProperty<float>& ValueTotal() const { return _valueTotal; }
    // Carries a total over from an earlier run; later increases add to it.
    void SetValueTotal(float total) { _valueTotal.Set(total); }

private:
    void OnValue(float value);
    void AddDataPoint(float value, float change);

    const engine::app::FrameClock& _clock;
    History _valueHistory;
    History _valuePerMinuteHistory;
    History _valueAddedPerMinuteHistory;
    engine::rx::ReactiveProperty<float> _valuePerMinute;
    engine::rx::ReactiveProperty<float> _valueAddedPerMinute;
    engine::rx::ReactiveProperty<float> _valueTotal;
    float _lastValue;
    // Last, so it ends before what it writes.
    engine::rx::Subscription _valueChanged;
};

} // namespace AppData::Entities
