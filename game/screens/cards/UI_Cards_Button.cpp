/*
 * Sends a select-area command when the button is clicked and keeps the count badge in step with
 * the card total.
 */
#include "game/screens/cards/UI_Cards_Button.h"

#include "game/rules/rewards/CardState.h"
#include "game/screens/CountNotifyUI.h"

#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"

namespace App {

void UI_Cards_Button::Init(engine::mediator::Mediator& mediator, Rewards::CardState& cardState) {
    if (SelectButton != nullptr) {
        SelectButton->OnClick.AddListener([this, &mediator] {
            _cmd.Type = Type;
            _cmd.Position = glm::vec3(0.0f);
            _cmd.Zoom = Zoom;
            mediator.Send(_cmd);
        });
    }
    // The maximum is asked for again on each change. cardState is captured by reference, so it
    // must outlive this subscription.
    _totalChanged = cardState.CardsTotalRx.Subscribe([this, &cardState](std::int32_t total) {
        if (CountNotifyUI != nullptr) {
            CountNotifyUI->SetNumberOutOfMax(total, cardState.MaxCards());
        }
    });
}

} // namespace App
