/*
 * Passes left clicks and direct presses through one interactable check before OnClick runs; other
 * pointer buttons do nothing.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Press() {
    if (!IsInteractable()) {
        return false;
    }
    OnClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& event) {
    if (event.Button == PointerEventData::InputButton::Left) {
        Press();
    }
}

} // namespace engine::ui
