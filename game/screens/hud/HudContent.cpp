/*
 * Teaches the content loader to build the heads-up components: each registration pairs a type name
 * with a function that copies fields from a content node into the new component. References to
 * other components are requested through the build context, which is given the pointer member to
 * fill and the expected type name. Types with an injected Init go through the injectors, so their
 * pointers come from content and their services from injection.
 */
#include "game/screens/hud/HudContent.h"

#include "game/screens/ScreenContent.h"
#include "game/screens/hud/GemStatusUI.h"
#include "game/screens/hud/IncomeStatusUI.h"
#include "game/screens/hud/OptionsUI.h"
#include "game/screens/hud/StageProgressUI.h"
#include "game/screens/hud/ToastMessageContainerUI.h"
#include "game/screens/hud/ToastMessageUI.h"
#include "game/screens/hud/ToggleSliderUI.h"
#include "game/screens/statistics/StatisticGraphUI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

void RegisterHudContent(engine::content::ComponentRegistry& components,
                        engine::compose::ComponentInjectors& injectors) {
    // Registered without injection, because IncomeStatusUI::Init hands the chart its data itself.
    components.Register<StatisticGraphUI>(
        "StatisticGraphUI", [](StatisticGraphUI& graph, const ContentNode& fields, ComponentBuildContext&) {
            // A node that leaves this field out gets relative colours.
            graph.IsUsingRelativeColors = fields.GetBool("IsUsingRelativeColors", true);
        });
    injectors.Register<GemStatusUI>(
        components, "GemStatusUI",
        [](GemStatusUI& gems, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("GemText"), gems.GemText, "Text");
        });
    injectors.Register<IncomeStatusUI>(
        components, "IncomeStatusUI",
        [](IncomeStatusUI& money, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("MoneyText"), money.MoneyText, "Text");
            // Find allows the chart to be left out; the pointer then stays null and
            // IncomeStatusUI::Init skips it.
            if (const auto graph = fields.Find("IncomeGraph")) {
                context.ComponentRef(*graph, money.IncomeGraph, "StatisticGraphUI");
            }
        });
    injectors.Register<StageProgressUI>(
        components, "StageProgressUI",
        [](StageProgressUI& progress, const ContentNode& fields, ComponentBuildContext& context) {
            // The order of the content list becomes the order in which SetStars fills the stars,
            // so reordering the list changes which star lights first.
            const auto stars = fields.Get("Stars").Items();
            // Sized before the references resolve, so each one lands in its own slot.
            progress.Stars.assign(stars.size(), nullptr);
            for (std::size_t i = 0; i < stars.size(); ++i) {
                context.ComponentRef(stars[i], progress.Stars[i], "Image");
            }
            context.ComponentRef(fields.Get("ProgressSlider"), progress.ProgressSlider, "Slider");
        });
    injectors.Register<ToggleSliderUI>(
        components, "ToggleSliderUI",
        [](ToggleSliderUI& toggle, const ContentNode& fields, ComponentBuildContext& context) {
            // The switch is a Button and adds no content fields of its own here; its knob is the
            // target graphic it inherits, and its on or off state is set later by the owner.
            engine::ui::ReadSelectable(toggle, fields, context);
        });
    // Names ManageUI as the base as well, since the panel derives from it, and its shared fields
    // are read first by ReadManageUIFields.
    injectors.RegisterWithBase<OptionsUI, ManageUI>(
        components, "OptionsUI",
        [](OptionsUI& panel, const ContentNode& fields, ComponentBuildContext& context) {
            ReadManageUIFields(panel, fields, context);
            context.ComponentRef(fields.Get("OkButton"), panel.OkButton, "Button");
            // When this is left out, OptionsUI::Init searches the scene for the button instead.
            if (const auto options = fields.Find("OptionsButton")) {
                context.ComponentRef(*options, panel.OptionsButton, "Button");
            }
            context.ComponentRef(fields.Get("MusicToggle"), panel.MusicToggle, "ToggleSliderUI");
            context.ComponentRef(fields.Get("SoundToggle"), panel.SoundToggle, "ToggleSliderUI");
            context.ComponentRef(fields.Get("ExitGameButton"), panel.ExitGameButton, "Button");
        });
    injectors.Register<ToastMessageContainerUI>(components, "ToastMessageContainerUI");
    injectors.Register<ToastMessageUI>(
        components, "ToastMessageUI",
        [](ToastMessageUI& toast, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("MessageText"), toast.MessageText, "Text");
            // The toast fades through this group, and its timed dismissal hangs on the same
            // tweens.
            context.ComponentRef(fields.Get("CanvasGroup"), toast.CanvasGroup, "CanvasGroup");
        });
}

} // namespace App
