/*
 * Passes a statistic on to the row's chart and a text on to its label, skipping whichever of them
 * is null.
 */
#include "game/screens/statistics/StatisticItemUI.h"

#include "game/screens/statistics/StatisticGraphUI.h"

#include "engine/ui/Text.h"

namespace App {

void StatisticItemUI::Init(const AppData::Entities::StatisticDataField& field) {
    if (Graph != nullptr) {
        Graph->Init(field);
    }
}

void StatisticItemUI::SetDisplayValue(const std::string& text) {
    if (StatText != nullptr) {
        StatText->SetText(text);
    }
}

} // namespace App
