#include "game/screens/widgets/TabPageUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace App {

void TabPageUI::Init() {
    if (Tab == nullptr) {
        Tab = GetComponent<engine::ui::Toggle>();
    }
    if (Tab == nullptr || Page == nullptr) {
        return;
    }
    _subscription = Tab->IsOnProperty().Subscribe([this](bool on) {
        if (Page->ActiveSelf() != on) {
            Page->SetActive(on);
        }
    });
}

} // namespace App
