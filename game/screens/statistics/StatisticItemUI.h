#pragma once

#include "engine/core/Component.h"

#include <string>

namespace AppData::Entities {
class StatisticDataField;
}
namespace engine::ui {
class Text;
}

namespace App {

class StatisticGraphUI;
class StatisticProgressBarUI;

// One statistic of the statistics screen: its text, and its chart when it has one.
class StatisticItemUI final : public engine::core::Component {
public:
    StatisticProgressBarUI* ProgressBar = nullptr; // may be absent
    engine::ui::Text* StatText = nullptr;
    StatisticGraphUI* Graph = nullptr; // may be absent

    // Draws the row's chart of the statistic and follows it; a row without a chart only gets its text.
    void Init(const AppData::Entities::StatisticDataField& field);
    void SetDisplayValue(const std::string& text);
};

} // namespace App
