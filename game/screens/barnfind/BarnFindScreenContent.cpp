/*
 * Teaches the component registry to build the barn-find panel and its heads-up button from content
 * nodes. For the panel, a reader lambda hands the build context a named field, the pointer member
 * it is to fill and the expected component type. BarnFindUI::Init later attaches its listeners
 * through these pointers and tests them for null first.
 */
#include "game/screens/barnfind/BarnFindScreenContent.h"

#include "game/screens/ScreenContent.h"
#include "game/screens/barnfind/BarnFindButtonComponent.h"
#include "game/screens/barnfind/BarnFindUI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

void RegisterBarnFindScreenContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors) {
    injectors.Register<BarnFindUI>(
        components, "BarnFindUI", [](BarnFindUI& ui, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("NewOfferTab"), ui.NewOfferTab, "Toggle");
            context.ComponentRef(fields.Get("UpgradesTab"), ui.UpgradesTab, "Toggle");
            context.ComponentRef(fields.Get("AcceptButton"), ui.AcceptButton, "Button");
            context.ComponentRef(fields.Get("RejectButton"), ui.RejectButton, "Button");
            context.ComponentRef(fields.Get("PriceText"), ui.PriceText, "Text");
            context.ComponentRef(fields.Get("VehicleNameText"), ui.VehicleNameText, "Text");
            context.ComponentRef(fields.Get("CloseButton"), ui.CloseButton, "Button");
            // The pages are looked up with Find, so content may leave them out. The pointer then
            // stays null and FollowTab does not tie that tab to a page.
            if (const auto page = fields.Find("NewOfferPage")) {
                context.ComponentRef(*page, ui.NewOfferPage, "RectTransform");
            }
            if (const auto page = fields.Find("UpgradesPage")) {
                context.ComponentRef(*page, ui.UpgradesPage, "RectTransform");
            }
        });
    // The button has no fields of its own to bind, so the shared reader for its base's fields is
    // enough.
    injectors.RegisterWithBase<BarnFindButtonComponent, TargetItemUI>(components, "BarnFindButtonComponent",
                                                                     ReadTargetItemFields);
}

} // namespace App
