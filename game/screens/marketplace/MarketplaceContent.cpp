/*
 * Registers the marketplace's component types under the names that content uses for them. Each
 * registration carries a reader that takes fields from a content node and stores them in the
 * component's public members. Types with injected dependencies go through the injectors, while the
 * spinner goes straight to the component registry.
 */
#include "game/screens/marketplace/MarketplaceContent.h"

#include "game/screens/CountNotifyUI.h"
#include "game/screens/ScreenContent.h"
#include "game/screens/effects/SpinnerComponent.h"
#include "game/screens/marketplace/JunkBuyUI.h"
#include "game/screens/marketplace/JunkPickupUI.h"
#include "game/screens/marketplace/MarketplaceButtonComponent.h"
#include "game/screens/marketplace/MarketplaceUI.h"
#include "game/screens/widgets/RangeSliderComponent.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

// The quoted names are the link between content and code. A C++ member can be renamed freely, but
// a changed string must be changed in the content as well.
void RegisterMarketplaceContent(engine::content::ComponentRegistry& components,
                                engine::compose::ComponentInjectors& injectors) {
    injectors.Register<MarketplaceUI>(
        components, "MarketplaceUI",
        [](MarketplaceUI& ui, const ContentNode& fields, ComponentBuildContext& context) {
            // The last argument names the component kind expected behind the reference and has to
            // agree with the pointer's type, as "RectTransform" does for a RectTransform pointer.
            context.ComponentRef(fields.Get("BuyListContainer"), ui.BuyListContainer, "RectTransform");
            context.ComponentRef(fields.Get("PickupQueueContainer"), ui.PickupQueueContainer,
                                 "RectTransform");
            context.ComponentRef(fields.Get("OrderDropdown"), ui.OrderDropdown, "Dropdown");
            context.ComponentRef(fields.Get("RefreshButton"), ui.RefreshButton, "Button");
            context.ComponentRef(fields.Get("Counter"), ui.Counter, "CountNotifyUI");
        });
    injectors.Register<JunkBuyUI>(
        components, "JunkBuyUI",
        [](JunkBuyUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            // The spinner is a whole scene object, not a component, so it arrives through a
            // callback. The callback holds the row by reference, and the row must still exist when
            // it runs.
            context.ObjectRef(fields.Get("Spinner"),
                              [&row](engine::core::SceneObject& spinner) { row.Spinner = &spinner; });
            context.ComponentRef(fields.Get("BuyButton"), row.BuyButton, "Button");
            context.ComponentRef(fields.Get("BuyButtonText"), row.BuyButtonText, "Text");
            context.ComponentRef(fields.Get("CarName"), row.CarName, "Text");
            context.ComponentRef(fields.Get("BargainSlider"), row.BargainSlider, "RangeSliderComponent");
            context.ComponentRef(fields.Get("ConditionSlider"), row.ConditionSlider, "RangeSliderComponent");
        });
    injectors.Register<JunkPickupUI>(
        components, "JunkPickupUI",
        [](JunkPickupUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("TowTruckName"), row.TowTruckName, "Text");
            context.ComponentRef(fields.Get("CarName"), row.CarName, "Text");
            context.ComponentRef(fields.Get("CancelButton"), row.CancelButton, "Button");
            // This is the engine's plain Slider, unlike the offer row's two bars, which are
            // RangeSliderComponent.
            context.ComponentRef(fields.Get("PickupProgress"), row.PickupProgress, "Slider");
        });
    // The offers' loading indicator.
    components.Register<Quillaret::Common::SpinnerComponent>(
        "SpinnerComponent",
        [](Quillaret::Common::SpinnerComponent& spinner, const ContentNode& fields, ComponentBuildContext&) {
            // The spinner's present speed is passed as the fallback, so a node without this field
            // keeps the component's own default.
            spinner.Speed = fields.GetInt("Speed", spinner.Speed);
        });
    // The base type is named because the button takes SelectButton and Type from TargetItemUI and
    // declares neither itself.
    injectors.RegisterWithBase<MarketplaceButtonComponent, TargetItemUI>(
        components, "MarketplaceButtonComponent",
        [](MarketplaceButtonComponent& button, const ContentNode& fields, ComponentBuildContext& context) {
            ReadTargetItemFields(button, fields, context);
            // The badge is optional: without the field Counter stays null, and
            // UpdateMarketplaceCounter then does nothing.
            if (const auto counter = fields.Find("Counter")) {
                context.ComponentRef(*counter, button.Counter, "CountNotifyUI");
            }
        });
}

} // namespace App
