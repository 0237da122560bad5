/*
 * Ties a page's active state to a toggle through a subscription the component holds.
 */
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
    // The callback captures this pointer, so assigning Page later does not redirect it.
    engine::core::SceneObject* page = Page;
    _tabSubscription = Tab->IsOnProperty().Subscribe([page](bool on) { page->SetActive(on); });
}

} // namespace App
