/*
 * Teaches the content loader to build the missions screen's components: each registration pairs a
 * type name used in content with a function that copies the node's fields into the component's
 * public pointers. Components that take dependencies go through the injectors, while the one
 * without an Init is registered directly. Fields read with Find are optional and leave their
 * pointer as it was, so the component's own code must cope with null.
 */
#include "game/guided/missions/MissionsContent.h"

#include "game/guided/missions/UIRewardClaimedItem.h"
#include "game/guided/missions/UIRewardClaimedPanel.h"
#include "game/guided/missions/UIRewardParticleFX.h"
#include "game/guided/missions/UI_MissionGoal_Item.h"
#include "game/guided/missions/UI_Mission_Item.h"
#include "game/guided/missions/UI_Missions_Button.h"
#include "game/guided/missions/UI_Missions_Panel.h"
#include "game/screens/CountNotifyUI.h"
#include "game/screens/ScreenContent.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

// The name strings are the link to the content data. Renaming one here without changing the
// content would leave those nodes without a matching registration.
void RegisterMissionsContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors) {
    // Registered together with its base TargetItemUI, the type UIRewardParticleFX looks up as the
    // place its icons fly to.
    injectors.RegisterWithBase<UI_Missions_Button, TargetItemUI>(
        components, "UI_Missions_Button",
        [](UI_Missions_Button& button, const ContentNode& fields, ComponentBuildContext& context) {
            // The base class's fields are read by its shared reader, so this function adds only
            // what the button has of its own.
            ReadTargetItemFields(button, fields, context);
            // A button without a counter is allowed; MissionCounter then stays unset.
            if (const auto counter = fields.Find("MissionCounter")) {
                context.ComponentRef(*counter, button.MissionCounter, "CountNotifyUI");
            }
        });
    injectors.RegisterWithBase<UI_Missions_Panel, ManageUI>(
        components, "UI_Missions_Panel",
        [](UI_Missions_Panel& panel, const ContentNode& fields, ComponentBuildContext& context) {
            ReadManageUIFields(panel, fields, context);
            context.ComponentRef(fields.Get("Title"), panel.Title, "Text");
            context.ComponentRef(fields.Get("MissionItemContainer"), panel.MissionItemContainer, "RectTransform");
        });
    injectors.Register<UI_Mission_Item>(
        components, "UI_Mission_Item",
        [](UI_Mission_Item& row, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("Name"), row.Name, "Text");
            context.ComponentRef(fields.Get("Reward"), row.Reward, "Text");
            // This field names a whole object rather than a component, so it arrives through a
            // callback. The callback holds the row by reference, so the row must still exist when
            // it runs.
            context.ObjectRef(fields.Get("CollectButtonContainer"),
                              [&row](engine::core::SceneObject& container) { row.CollectButtonContainer = &container; });
            context.ComponentRef(fields.Get("CollectButton"), row.CollectButton, "Button");
            context.ComponentRef(fields.Get("GoalList"), row.GoalList, "RectTransform");
        });
    // UI_MissionGoal_Item tests both pointers before using them, so a row that lacks its slider or
    // its label still tracks its goal.
    injectors.Register<UI_MissionGoal_Item>(
        components, "UI_MissionGoal_Item",
        [](UI_MissionGoal_Item& row, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("ProgressBarSlider"), row.ProgressBarSlider, "Slider");
            context.ComponentRef(fields.Get("Name"), row.Name, "Text");
        });
    injectors.Register<UIRewardClaimedPanel>(
        components, "UIRewardClaimedPanel",
        [](UIRewardClaimedPanel& popup, const ContentNode& fields, ComponentBuildContext& context) {
            if (const auto background = fields.Find("Background")) {
                context.ComponentRef(*background, popup.Background, "Image");
            }
        });
    // Registered without the injectors because this row has no Init: it receives its reward
    // through Spawn and needs nothing else.
    components.Register<UIRewardClaimedItem>(
        "UIRewardClaimedItem", [](UIRewardClaimedItem& row, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("Container"), row.Container, "RectTransform");
            // Without an "Icon" field the icon is the image named "Icon" in the container.
            if (const auto icon = fields.Find("Icon")) {
                context.ComponentRef(*icon, row.Icon, "Image");
            }
            context.ComponentRef(fields.Get("Text"), row.Text, "Text");
        });
    // The choice of the icon's own image is made in UIRewardParticleFX::Init, which acts only
    // while Icon is null. A reference named here must therefore be set before Init runs to take
    // precedence.
    injectors.Register<UIRewardParticleFX>(
        components, "UIRewardParticleFX",
        [](UIRewardParticleFX& icon, const ContentNode& fields, ComponentBuildContext& context) {
            // The image on the icon's own object unless a field names another.
            if (const auto image = fields.Find("Icon")) {
                context.ComponentRef(*image, icon.Icon, "Image");
            }
        });
}

} // namespace App
