#pragma once

// The content types of the parts department's screens, with their fields:
//   PartsShopUI        the panel fields ("Type", "CloseButton", "Background"), "PartQueueTab" (toggle),
//                      "UpgradeContainer" (rectangle the department's upgrade panel fills)
//   PartPickerQueueUI  "QueueContainer" (rectangle), "PartPickCounterUI" (CountNotifyUI)
//   PartPickItemUI     "PartName", "Value", "Status" (texts), "PartIcon" (image), "PartCondition"
//                      (PartConditionUI), "CancelButton" (button), "Progress" (scroll bar)
//   PartsStorageUI     "StorageContainerId" (the department's container shown), "ContainerTab" (object),
//                      "StorageContainer" (rectangle), "PartInventoryCountNotifyUI" (CountNotifyUI),
//                      "TrashCan" (DroppableTargetUI)
//   PartStorageItemUI  "Condition" (PartConditionUI), "Icon" (image), "PartName", "Price" (texts)

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

void RegisterPartsScreenContent(engine::content::ComponentRegistry& components,
                                engine::compose::ComponentInjectors& injectors);

} // namespace App
