/*
 * Connects the screen components to the content files: registers each under the name that scenes
 * use and reads its authored fields. Both field readers get the screen type from
 * ReadInterfaceType, so panels and buttons accept the same names and numbers. References to other
 * components go through the build context, which is given the field to fill.
 */
#include "game/screens/ScreenContent.h"

#include "game/frame/ManageUI.h"
#include "game/screens/CountNotifyUI.h"
#include "game/screens/MainUIComponent.h"
#include "game/screens/SelectAreaButtonComponent.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

// A string is looked up by name; a value of another kind is read as a number. Either way an
// unknown type is reported on the "Type" node itself.
GameUserInterfaceType ReadInterfaceType(const ContentNode& fields) {
    const ContentNode value = fields.Get("Type");
    if (value.IsString()) {
        bool known = false;
        const GameUserInterfaceType type = GameUserInterfaceTypeNamed(value.AsString(), known);
        if (!known) {
            value.Fail("no screen type is named " + value.AsString());
        }
        return type;
    }
    const int number = value.AsInt();
    // Checked before the cast, because static_cast would also accept a number that no screen type
    // has.
    if (!IsGameUserInterfaceType(number)) {
        value.Fail("no screen type has the number " + std::to_string(number));
    }
    return static_cast<GameUserInterfaceType>(number);
}

void ReadManageUIFields(ManageUI& panel, const ContentNode& fields, ComponentBuildContext& context) {
    panel.Type = ReadInterfaceType(fields);
    // The background and the close button are optional; when one is absent its field keeps the
    // value it had.
    if (const auto background = fields.Find("Background")) {
        context.ComponentRef(*background, panel.Background, "RectTransform");
    }
    if (const auto close = fields.Find("CloseButton")) {
        context.ComponentRef(*close, panel.CloseButton, "Button");
    }
}

void ReadTargetItemFields(TargetItemUI& button, const ContentNode& fields, ComponentBuildContext& context) {
    button.Type = ReadInterfaceType(fields);
    if (const auto select = fields.Find("SelectButton")) {
        context.ComponentRef(*select, button.SelectButton, "Button");
    }
}

void RegisterScreenContent(engine::content::ComponentRegistry& components,
                           engine::compose::ComponentInjectors& injectors) {
    injectors.Register<ManageUI>(components, "ManageUI", ReadManageUIFields);
    injectors.Register<TargetItemUI>(components, "TargetItemUI", ReadTargetItemFields);
    // Uses the base button's reader, since this class adds no authored fields: its zoom is a
    // constant and its command is filled in Init.
    injectors.RegisterWithBase<SelectAreaButtonComponent, TargetItemUI>(components, "SelectAreaButtonComponent",
                                                                       ReadTargetItemFields);
    components.Register<CountNotifyUI>(
        "CountNotifyUI", [](CountNotifyUI& badge, const ContentNode& fields, ComponentBuildContext& context) {
            context.ComponentRef(fields.Get("CountText"), badge.CountText, "Text");
        });
    // No field reader is given: what this component works with arrives through Init.
    injectors.Register<MainUIComponent>(components, "MainUIComponent");
}

} // namespace App
