/*
 * Wires a heads-up button's click to a select-area command sent through the mediator.
 */
#include "game/screens/SelectAreaButtonComponent.h"

#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"

namespace App {

void SelectAreaButtonComponent::Init(engine::mediator::Mediator& mediator) {
    // Copied once, so Type must be set before Init; a later change does not reach the command.
    _cmd.Type = Type;
    _cmd.Position = glm::vec3(0.0f);
    _cmd.Zoom = Zoom;
    if (SelectButton != nullptr) {
        SelectButton->OnClick.AddListener([this, &mediator] { mediator.Send(_cmd); });
    }
}

} // namespace App
