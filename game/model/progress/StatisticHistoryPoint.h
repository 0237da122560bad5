#pragma once

namespace AppData::Entities {

// One entry of a statistic's history: when it was written (real seconds since start) and its value.
// Histories update their points in place, so only the point itself writes its fields.
class StatisticHistoryPoint {
public:
    StatisticHistoryPoint() = default;
    StatisticHistoryPoint(double time, float value)
        : _time(time)
        , _value(value) {}

    double Time() const { return _time; }
    float Value() const { return _value; }

    StatisticHistoryPoint& SetValue(double now, float value) {
        _time = now;
        _value = value;
        return *this;
    }
    void Shift(const StatisticHistoryPoint& other) {
        _time = other._time;
        _value = other._value;
    }

private:
    double _time = 0.0;
    float _value = 0.0f;
};

} // namespace AppData::Entities
