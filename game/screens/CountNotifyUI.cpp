/*
 * Keeps a badge's two numbers and its text in step, skipping repeated values.
 */
#include "game/screens/CountNotifyUI.h"

#include "engine/ui/Text.h"

#include <string>

namespace App {

void CountNotifyUI::SetNumberOutOfMax(std::int32_t completed, std::int32_t max) {
    // A first call with 0 and 0 equals the defaults, but the empty text still lets "0/0" be
    // written.
    if (CountText != nullptr && completed == Completed && max == Max && !CountText->GetText().empty()) {
        return;
    }
    Completed = completed;
    Max = max;
    if (CountText != nullptr) {
        CountText->SetText(std::to_string(completed) + "/" + std::to_string(max));
    }
}

} // namespace App
