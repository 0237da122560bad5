#include "game/screens/statistics/DepartmentItemUI.h"

#include "engine/mediator/Mediator.h"
#include "engine/ui/Button.h"

namespace App {

void DepartmentItemUI::Init(engine::mediator::Mediator& mediator) {
    if (GoButton == nullptr) {
        return;
    }
    GoButton->OnClick.AddListener([this, &mediator] {
        // The area's own click area, when it has one, decides where the camera goes.
        _cmd.Type = Type;
        _cmd.Position = glm::vec3(0.0f);
        _cmd.Zoom = Zoom;
        mediator.Send(_cmd);
    });
}

} // namespace App
