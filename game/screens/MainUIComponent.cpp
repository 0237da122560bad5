#include "game/screens/MainUIComponent.h"

#include "game/frame/CollectUISceneObjectsSystem.h"

namespace App {

void MainUIComponent::Init(CollectUISceneObjectsSystem& collect, std::vector<TargetItemUI*>& targetItems,
                           std::vector<ManageUI*>& panels) {
    collect.AddTargetItems(targetItems);
    collect.AddManageUIItems(panels);
}

} // namespace App
