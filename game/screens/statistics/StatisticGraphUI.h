#pragma once

#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"

#include <glm/vec2.hpp>

namespace AppData::Entities {
class StatisticDataField;
}
namespace engine::ui {
class LineStrip;
}

namespace App {

// The small line chart of a statistic's change per minute over its last 50 data points. The middle
// line is zero; the point of largest magnitude touches the top or the bottom. It redraws whenever the
// statistic records a point, overwriting the line's points in place.
class StatisticGraphUI final : public engine::core::Component {
public:
    static constexpr int CHART_POINTS = 50;
    static constexpr float CHART_RELATIVE_SCALE = 0.02f;

    bool IsUsingRelativeColors = true;

    // Binds the chart to the statistic, draws it and follows it. The line is the one on this object.
    void Init(const AppData::Entities::StatisticDataField& field);
    void Rebuild();

private:
    const AppData::Entities::StatisticDataField* _field = nullptr;
    engine::ui::LineStrip* _line = nullptr;
    glm::vec2 _copyVector{0.0f};
    engine::rx::Subscription _historyReplaced;
};

} // namespace App
