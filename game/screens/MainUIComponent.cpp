#include "game/screens/MainUIComponent.h"

#include "game/frame/CollectUISceneObjectsSystem.h"
#include "game/screens/SpawnUISystem.h"

namespace App {

void MainUIComponent::Init(CollectUISceneObjectsSystem& collect, SpawnUISystem& spawn,
                           std::vector<TargetItemUI*>& targetItems, std::vector<ManageUI*>& panels) {
    spawn.Execute();
    collect.AddTargetItems(targetItems);
    collect.AddManageUIItems(panels);
}

} // namespace App
