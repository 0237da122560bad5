/*
 * Teaches the content loader to fill the tool rental's UI components from scene data. Each
 * registration ties a type name to a lambda that reads the node's fields into the component's
 * public members, and the components' own Init and Spawn then work from those. Widgets are looked
 * up with ComponentRef, whole scene objects with ObjectField. The keys are part of the scene
 * data's format, so renaming one here means renaming it in the data too.
 */
#include "game/screens/tools/ToolRentalContent.h"

#include "game/screens/CountNotifyUI.h"
#include "game/screens/ScreenContent.h"
#include "game/screens/tools/ToolRentalUI.h"
#include "game/screens/tools/ToolShopItemUI.h"
#include "game/screens/tools/ToolShopUI.h"
#include "game/screens/tools/ToolStorageItemUI.h"
#include "game/screens/tools/ToolStorageUI.h"
#include "game/screens/widgets/DroppableTargetUI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

namespace {

// Resolves a reference to a whole scene object, for fields that the views switch on and off or use
// as a parent for rows.
void ObjectField(const ContentNode& fields, std::string_view key, ComponentBuildContext& context,
                 engine::core::SceneObject*& slot) {
    // The callback keeps a reference to slot, not a copy, so slot has to be a member of the
    // component being built rather than a local variable.
    context.ObjectRef(fields.Get(key), [&slot](engine::core::SceneObject& object) { slot = &object; });
}

} // namespace

void RegisterToolRentalContent(engine::content::ComponentRegistry& components,
                               engine::compose::ComponentInjectors& injectors) {
    // ManageUI's own fields are read by ReadManageUIFields first, then the two that this panel
    // adds.
    injectors.RegisterWithBase<ToolRentalUI, ManageUI>(
        components, "ToolRentalUI",
        [](ToolRentalUI& panel, const ContentNode& fields, ComponentBuildContext& context) {
            ReadManageUIFields(panel, fields, context);
            context.ComponentRef(fields.Get("UpgradeContainer"), panel.UpgradeContainer, "RectTransform");
            context.ComponentRef(fields.Get("ShopTab"), panel.ShopTab, "Toggle");
        });
    injectors.Register<ToolShopUI>(
        components, "ToolShopUI",
        [](ToolShopUI& shop, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("RefreshShopButton"), shop.RefreshShopButton, "Button");
            ObjectField(fields, "ShopItemContainer", context, shop.ShopItemContainer);
            context.ComponentRef(fields.Get("ShoppingCart"), shop.ShoppingCart, "DroppableTargetUI");
        });
    // The drag settings of the base are not read from content: the row sets CanDrag, its drop
    // target and ParentContainer itself when spawned.
    injectors.RegisterWithBase<ToolShopItemUI, DraggableItemUI>(
        components, "ToolShopItemUI",
        [](ToolShopItemUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            // The row's own image unless another is named.
            if (const auto background = fields.Find("BackgroundImage")) {
                // Without this entry BackgroundImage stays null, which is the sign for
                // ToolShopItemUI::Init to take the Image on the row's own object.
                context.ComponentRef(*background, row.BackgroundImage, "Image");
            }
            context.ComponentRef(fields.Get("Icon"), row.Icon, "Image");
            context.ComponentRef(fields.Get("ToolGrade"), row.ToolGrade, "Text");
            context.ComponentRef(fields.Get("ToolName"), row.ToolName, "Text");
            context.ComponentRef(fields.Get("Price"), row.Price, "Text");
        });
    injectors.Register<ToolStorageUI>(
        components, "ToolStorageUI",
        [](ToolStorageUI& view, const ContentNode& fields, ComponentBuildContext& context) {
            // A node without this field keeps the member's default, 0. ToolStorageUI::Init looks
            // its container up by this id, so the id must be in place before Init runs.
            view.ToolStorageContainerId =
                fields.GetInt("ToolStorageContainerId", view.ToolStorageContainerId);
            // Objects rather than components, because the view shows and hides both with SetActive
            // as the rental level changes.
            ObjectField(fields, "ContainerTab", context, view.ContainerTab);
            ObjectField(fields, "ToolStorageItemContainer", context, view.ToolStorageItemContainer);
            context.ComponentRef(fields.Get("ContainerCountNotifyUI"), view.ContainerCountNotifyUI,
                                 "CountNotifyUI");
            context.ComponentRef(fields.Get("TrashCan"), view.TrashCan, "DroppableTargetUI");
        });
    injectors.RegisterWithBase<ToolStorageItemUI, DraggableItemUI>(
        components, "ToolStorageItemUI",
        [](ToolStorageItemUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("ToolGrade"), row.ToolGrade, "Text");
            context.ComponentRef(fields.Get("ToolName"), row.ToolName, "Text");
            context.ComponentRef(fields.Get("ToolRentalPrice"), row.ToolRentalPrice, "Text");
            context.ComponentRef(fields.Get("Icon"), row.Icon, "Image");
            context.ComponentRef(fields.Get("HealthBar"), row.HealthBar, "Slider");
            context.ComponentRef(fields.Get("BoostBar"), row.BoostBar, "Slider");
        });
}

} // namespace App
