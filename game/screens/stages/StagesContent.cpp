/*
 * Connects the two stage selection components to the content data: each registration pairs a type
 * name with a function that binds the node's named fields to the component's public pointers. Both
 * types declare InitInject and are registered through the injectors.
 */
#include "game/screens/stages/StagesContent.h"

#include "game/screens/ScreenContent.h"
#include "game/screens/stages/StageItemComponent.h"
#include "game/screens/stages/StageSelectionUI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

void RegisterStagesContent(engine::content::ComponentRegistry& components,
                           engine::compose::ComponentInjectors& injectors) {
    // The panel is registered together with its base ManageUI, whose own fields are read by the
    // shared reader before the panel's two.
    injectors.RegisterWithBase<StageSelectionUI, ManageUI>(
        components, "StageSelectionUI",
        [](StageSelectionUI& panel, const ContentNode& fields, ComponentBuildContext& context) {
            ReadManageUIFields(panel, fields, context);
            context.ComponentRef(fields.Get("Title"), panel.Title, "Text");
            context.ComponentRef(fields.Get("StageItemContainer"), panel.StageItemContainer, "RectTransform");
        });
    injectors.Register<StageItemComponent>(
        components, "StageItemComponent",
        [](StageItemComponent& card, const ContentNode& fields, ComponentBuildContext& context) {
            // The last argument names the component type the pointer expects, so changing a
            // member's type means changing its string here too.
            context.ComponentRef(fields.Get("StageIcon"), card.StageIcon, "Image");
            context.ComponentRef(fields.Get("StageName"), card.StageName, "Text");
            context.ComponentRef(fields.Get("StageDescription"), card.StageDescription, "Text");
            context.ComponentRef(fields.Get("PlayStageButton"), card.PlayStageButton, "Button");
            context.ComponentRef(fields.Get("PlayStageLabel"), card.PlayStageLabel, "Text");
        });
}

} // namespace App
