/*
 * Registers how the cards screen, its rows and its heads-up button are built from content nodes.
 * Each reader lambda passes named fields to the build context with the member to fill and the
 * component type expected there. The bound pointers are what the components' Init methods and
 * later updates work through, so a field added to a component also needs a line in its reader.
 */
#include "game/screens/cards/CardsContent.h"

#include "game/screens/CountNotifyUI.h"
#include "game/screens/ScreenContent.h"
#include "game/screens/cards/CardItemUI.h"
#include "game/screens/cards/CardsUI.h"
#include "game/screens/cards/UI_Cards_Button.h"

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

void RegisterCardsContent(engine::content::ComponentRegistry& components,
                          engine::compose::ComponentInjectors& injectors) {
    injectors.Register<CardsUI>(components, "CardsUI",
                                [](CardsUI& screen, const ContentNode& fields, ComponentBuildContext& context) {
                                    context.ComponentRef(fields.Get("CardsContainer"), screen.CardsContainer,
                                                         "RectTransform");
                                });
    injectors.Register<CardItemUI>(
        components, "CardItemUI", [](CardItemUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("Name"), row.Name, "Text");
            context.ComponentRef(fields.Get("Icon"), row.Icon, "Image");
            context.ComponentRef(fields.Get("Description"), row.Description, "Text");
            context.ComponentRef(fields.Get("Property"), row.Property, "Text");
            context.ComponentRef(fields.Get("BuyButton"), row.BuyButton, "Button");
            context.ComponentRef(fields.Get("BuyButtonText"), row.BuyButtonText, "Text");
            context.ComponentRef(fields.Get("SettingSlider"), row.SettingSlider, "Slider");
            // The counter is bound as a whole scene object and not as a component, because the row
            // only scales its transform. The callback stores a plain pointer, so the row does not
            // own the counter.
            context.ObjectRef(fields.Get("LevelCounter"),
                              [&row](engine::core::SceneObject& counter) { row.LevelCounter = &counter; });
            context.ComponentRef(fields.Get("Level"), row.Level, "Text");
        });
    injectors.RegisterWithBase<UI_Cards_Button, TargetItemUI>(
        components, "UI_Cards_Button",
        [](UI_Cards_Button& button, const ContentNode& fields, ComponentBuildContext& context) {
            // This lambda is the button's only reader, so the base's fields must be read here too.
            // Without this call the inherited members, such as the select button that Init listens
            // to, would not be bound from content.
            ReadTargetItemFields(button, fields, context);
            context.ComponentRef(fields.Get("CountNotifyUI"), button.CountNotifyUI, "CountNotifyUI");
        });
}

} // namespace App
