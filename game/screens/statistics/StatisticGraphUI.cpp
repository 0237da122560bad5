#include "game/screens/statistics/StatisticGraphUI.h"

#include "game/model/progress/StatisticDataField.h"
#include "game/shared/Consts.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LineStrip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace App {

void StatisticGraphUI::Init(const AppData::Entities::StatisticDataField& field) {
    _field = &field;
    _line = Object().GetComponent<engine::ui::LineStrip>();
    if (_line != nullptr && _line->Points().size() != static_cast<std::size_t>(CHART_POINTS)) {
        // The template normally carries the 50 points; a chart drawn without them gets them once.
        _line->SetPoints(std::vector<glm::vec2>(CHART_POINTS, glm::vec2(0.0f)));
    }
    _copyVector = glm::vec2(0.0f);
    Rebuild();
    _historyReplaced =
        field.ValuePerMinuteHistory().ObserveReplace().Subscribe([this](const auto&) { Rebuild(); });
}

void StatisticGraphUI::Rebuild() {
    if (_field == nullptr || _line == nullptr) {
        return;
    }
    const auto& history = _field->ValuePerMinuteHistory();
    float hi = -INFINITY;
    float lo = INFINITY;
    for (const auto& point : history) {
        hi = std::max(hi, point->Value());
        lo = std::min(lo, point->Value());
    }
    const float scale = std::max(std::fabs(hi), std::fabs(lo));
    // The line's points sit in pixels around the pivot; the chart fills the rectangle.
    const auto* rect = Object().GetComponent<engine::core::RectTransform>();
    const glm::vec2 size = rect != nullptr ? glm::vec2(rect->Width(), rect->Height()) : glm::vec2(0.0f);
    const glm::vec2 pivot = rect != nullptr ? rect->Pivot() : glm::vec2(0.0f);
    const int points = static_cast<int>(_line->Points().size());
    const int count = std::min(history.Count(), points);
    for (int i = 0; i < count; ++i) {
        const float value = history[i]->Value();
        const float c = value == 0.0f || !(scale > 0.0f) ? 0.0f : std::clamp(value / scale, -1.0f, 1.0f);
        _copyVector = {static_cast<float>(i) * CHART_RELATIVE_SCALE, (c + 1.0f) * 0.5f};
        _line->SetPoint(static_cast<std::size_t>(i), (_copyVector - pivot) * size);
    }
    if (IsUsingRelativeColors && count > 0 && count == points) {
        // Green while the newest point is above the middle line, red at zero and below.
        _line->SetColor(_copyVector.y > 0.5f ? Consts::Colors::LightGreen : Consts::Colors::DarkRed);
    }
}

} // namespace App
