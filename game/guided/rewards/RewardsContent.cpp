/*
 * Tells the component registry how to build the three daily reward components from content. Each
 * registration pairs a type name with a reader that copies references from the content node into
 * the component's public pointers, and the injectors tie that type to its Init dependencies.
 */
#include "game/guided/rewards/RewardsContent.h"

#include "game/guided/rewards/UIDailyRewardButton.h"
#include "game/guided/rewards/UIDailyRewardsPanel.h"
#include "game/guided/rewards/UIDayRewardItem.h"
#include "game/screens/ScreenContent.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

// Has to run before content that names these types is built. The names and the field keys are
// plain strings matched against the content, so renaming one here means renaming it there too.
void RegisterRewardsContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors) {
    injectors.RegisterWithBase<UIDailyRewardButton, TargetItemUI>(
        components, "UIDailyRewardButton",
        [](UIDailyRewardButton& button, const ContentNode& fields, ComponentBuildContext& context) {
            // The button reads no fields of its own; what it takes from content belongs to the
            // TargetItemUI part.
            ReadTargetItemFields(button, fields, context);
        });
    injectors.RegisterWithBase<UIDailyRewardsPanel, ManageUI>(
        components, "UIDailyRewardsPanel",
        [](UIDailyRewardsPanel& panel, const ContentNode& fields, ComponentBuildContext& context) {
            // Fields of the ManageUI part go through the shared reader, and only the panel's own
            // references are listed below.
            ReadManageUIFields(panel, fields, context);
            // The last argument names the component type wanted on the referenced object, and it
            // has to agree with the type of the pointer being filled.
            context.ComponentRef(fields.Get("OfflineRewardCanvasGroup"), panel.OfflineRewardCanvasGroup,
                                 "CanvasGroup");
            context.ComponentRef(fields.Get("RewardItemCanvasGroup"), panel.RewardItemCanvasGroup, "CanvasGroup");
            context.ComponentRef(fields.Get("FooterCanvasGroup"), panel.FooterCanvasGroup, "CanvasGroup");
            context.ComponentRef(fields.Get("TomorrowCanvasGroup"), panel.TomorrowCanvasGroup, "CanvasGroup");
            context.ComponentRef(fields.Get("OfflineTimeText"), panel.OfflineTimeText, "Text");
            context.ComponentRef(fields.Get("OfflineMoneyText"), panel.OfflineMoneyText, "Text");
            context.ComponentRef(fields.Get("ComeBackText"), panel.ComeBackText, "Text");
            context.ComponentRef(fields.Get("Title"), panel.Title, "Text");
            context.ComponentRef(fields.Get("ClaimButton"), panel.ClaimButton, "Button");
            context.ComponentRef(fields.Get("ClaimDoubleButton"), panel.ClaimDoubleButton, "Button");
        });
    // Registered without a base, unlike the two above, so the reader covers every field the tile
    // takes from content.
    injectors.Register<UIDayRewardItem>(
        components, "UIDayRewardItem",
        [](UIDayRewardItem& tile, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("Day"), tile.Day, "Text");
            context.ComponentRef(fields.Get("ItemLabel"), tile.ItemLabel, "Text");
            context.ComponentRef(fields.Get("Icon"), tile.Icon, "Image");
            context.ComponentRef(fields.Get("DayBackground"), tile.DayBackground, "Image");
            // This field refers to a whole scene object and not to a component on it, so it is
            // delivered through a callback that stores the address. The callback holds the tile by
            // reference and needs it alive when it runs.
            context.ObjectRef(fields.Get("Claimed"),
                              [&tile](engine::core::SceneObject& claimed) { tile.Claimed = &claimed; });
        });
}

} // namespace App
