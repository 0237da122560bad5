/*
 * Tells the content system how to build the five component types of the parts department. Each
 * registration pairs a type name with a reader that copies the node's fields into the component's
 * public members. The screens' Init and Spawn methods then work with those members, so the values
 * have to be in place before these run.
 */
#include "game/screens/parts/PartsScreenContent.h"

#include "game/screens/CountNotifyUI.h"
#include "game/screens/ScreenContent.h"
#include "game/screens/parts/PartPickItemUI.h"
#include "game/screens/parts/PartPickerQueueUI.h"
#include "game/screens/parts/PartStorageItemUI.h"
#include "game/screens/parts/PartsShopUI.h"
#include "game/screens/parts/PartsStorageUI.h"
#include "game/screens/widgets/DroppableTargetUI.h"
#include "game/screens/widgets/PartConditionUI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

void RegisterPartsScreenContent(engine::content::ComponentRegistry& components,
                                engine::compose::ComponentInjectors& injectors) {
    // ManageUI is named as the base, and its shared panel fields are read by ReadManageUIFields
    // before the panel's own two.
    injectors.RegisterWithBase<PartsShopUI, ManageUI>(
        components, "PartsShopUI",
        [](PartsShopUI& panel, const ContentNode& fields, ComponentBuildContext& context) {
            ReadManageUIFields(panel, fields, context);
            // The last argument names the component type the reference is for and has to agree
            // with the member's type, here a Toggle.
            context.ComponentRef(fields.Get("PartQueueTab"), panel.PartQueueTab, "Toggle");
            context.ComponentRef(fields.Get("UpgradeContainer"), panel.UpgradeContainer, "RectTransform");
        });
    injectors.Register<PartPickerQueueUI>(
        components, "PartPickerQueueUI",
        [](PartPickerQueueUI& queue, const ContentNode& fields, ComponentBuildContext& context) {
            // Without this reference the queue still spawns its rows, but does not attach them to
            // a container.
            context.ComponentRef(fields.Get("QueueContainer"), queue.QueueContainer, "RectTransform");
            context.ComponentRef(fields.Get("PartPickCounterUI"), queue.PartPickCounterUI, "CountNotifyUI");
        });
    injectors.Register<PartPickItemUI>(
        components, "PartPickItemUI",
        [](PartPickItemUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("PartName"), row.PartName, "Text");
            context.ComponentRef(fields.Get("Value"), row.Value, "Text");
            context.ComponentRef(fields.Get("Status"), row.Status, "Text");
            context.ComponentRef(fields.Get("PartIcon"), row.PartIcon, "Image");
            context.ComponentRef(fields.Get("PartCondition"), row.PartCondition, "PartConditionUI");
            context.ComponentRef(fields.Get("CancelButton"), row.CancelButton, "Button");
            context.ComponentRef(fields.Get("Progress"), row.Progress, "Scrollbar");
        });
    injectors.Register<PartsStorageUI>(
        components, "PartsStorageUI",
        [](PartsStorageUI& view, const ContentNode& fields, ComponentBuildContext& context) {
            // PartsStorageUI::Init looks its container up by this id, so it must be read before
            // Init; an id that matches no container hides the view.
            view.StorageContainerId = fields.GetInt("StorageContainerId");
            // The tab is a plain scene object, not a component, so it arrives through a callback.
            // The callback holds the view by reference, and the view must still exist when it
            // runs.
            context.ObjectRef(fields.Get("ContainerTab"),
                              [&view](engine::core::SceneObject& tab) { view.ContainerTab = &tab; });
            context.ComponentRef(fields.Get("StorageContainer"), view.StorageContainer, "RectTransform");
            context.ComponentRef(fields.Get("PartInventoryCountNotifyUI"), view.PartInventoryCountNotifyUI,
                                 "CountNotifyUI");
            // Each row receives this target when it is spawned, including the rows Init makes for
            // parts already stored.
            context.ComponentRef(fields.Get("TrashCan"), view.TrashCan, "DroppableTargetUI");
        });
    // The reader fills just the row's display references. The drop target and parent container are
    // not content fields: PartStorageItemUI::Spawn takes them from the storage view.
    injectors.RegisterWithBase<PartStorageItemUI, DraggableItemUI>(
        components, "PartStorageItemUI",
        [](PartStorageItemUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("Condition"), row.Condition, "PartConditionUI");
            context.ComponentRef(fields.Get("Icon"), row.Icon, "Image");
            context.ComponentRef(fields.Get("PartName"), row.PartName, "Text");
            context.ComponentRef(fields.Get("Price"), row.Price, "Text");
        });
}

} // namespace App
