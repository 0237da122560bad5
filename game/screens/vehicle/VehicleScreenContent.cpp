/*
 * Registers the vehicle panel and its part row under the names that content uses for them. Each
 * registration carries a reader that fills the component's public pointers from the fields of a
 * content node. The panel is registered together with its base ManageUI, the row on its own.
 */
#include "game/screens/vehicle/VehicleScreenContent.h"

#include "game/screens/ScreenContent.h"
#include "game/screens/vehicle/JunkVehicleDetailUI.h"
#include "game/screens/vehicle/JunkVehiclePartUI.h"
#include "game/screens/widgets/PartConditionUI.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

void RegisterVehicleScreenContent(engine::content::ComponentRegistry& components,
                            engine::compose::ComponentInjectors& injectors) {
    injectors.RegisterWithBase<JunkVehicleDetailUI, ManageUI>(
        components, "JunkVehicleDetailUI",
        [](JunkVehicleDetailUI& panel, const ContentNode& fields, ComponentBuildContext& context) {
            // The fields of the ManageUI base are read by this shared helper, so the lines below
            // deal just with the pointers the panel itself declares.
            ReadManageUIFields(panel, fields, context);
            context.ComponentRef(fields.Get("Container"), panel.Container, "RectTransform");
            context.ComponentRef(fields.Get("VehicleName"), panel.VehicleName, "Text");
            context.ComponentRef(fields.Get("Left"), panel.Left, "Button");
            context.ComponentRef(fields.Get("Right"), panel.Right, "Button");
        });
    injectors.Register<JunkVehiclePartUI>(
        components, "JunkVehiclePartUI",
        [](JunkVehiclePartUI& row, const ContentNode& fields, ComponentBuildContext& context) {
            // The last argument names the same component type as the pointer being filled, so the
            // two have to change together. JunkVehiclePartUI checks these pointers before use, so
            // a row without one of these widgets still works and lacks just that piece.
            context.ComponentRef(fields.Get("ProgressBar"), row.ProgressBar, "Slider");
            context.ComponentRef(fields.Get("ProgressBarLabel"), row.ProgressBarLabel, "Text");
            context.ComponentRef(fields.Get("Button"), row.Button, "Button");
            context.ComponentRef(fields.Get("Condition"), row.Condition, "PartConditionUI");
            context.ComponentRef(fields.Get("Icon"), row.Icon, "Image");
            context.ComponentRef(fields.Get("PartNameText"), row.PartNameText, "Text");
            context.ComponentRef(fields.Get("PriceText"), row.PriceText, "Text");
        });
}

} // namespace App
