/*
 * Registers the tutorial overlay component under its content name, with a builder that fills the
 * panel's pointers from the fields of its content node. Each ComponentRef call pairs a field name
 * with the panel member of the same name and with the kind of component expected there. A new
 * scene reference in the panel therefore needs its own call here, with the key spelled as in the
 * content.
 */
#include "game/guided/tutorial/TutorialContent.h"

#include "game/guided/tutorial/UI_Tutorial_Panel.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace App {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

void RegisterTutorialContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors) {
    injectors.Register<UI_Tutorial_Panel>(
        components, "UI_Tutorial_Panel",
        [](UI_Tutorial_Panel& panel, const ContentNode& fields, ComponentBuildContext& context) {
            // The component type is given as a string, which the compiler cannot check against the
            // member, so changing a member's type, say Hand from RectTransform, means changing its
            // string as well.
            context.ComponentRef(fields.Get("BackgroundCanvasGroup"), panel.BackgroundCanvasGroup, "CanvasGroup");
            context.ComponentRef(fields.Get("SelectionFrame"), panel.SelectionFrame, "RectTransform");
            context.ComponentRef(fields.Get("Hand"), panel.Hand, "RectTransform");
            context.ComponentRef(fields.Get("Girl"), panel.Girl, "RectTransform");
            context.ComponentRef(fields.Get("ChatBubble"), panel.ChatBubble, "RectTransform");
            context.ComponentRef(fields.Get("TutorialText"), panel.TutorialText, "Text");
            context.ComponentRef(fields.Get("TapText"), panel.TapText, "Text");
            context.ComponentRef(fields.Get("SkipTutorialButton"), panel.SkipTutorialButton, "Button");
            context.ComponentRef(fields.Get("MaskTop"), panel.MaskTop, "RectTransform");
            context.ComponentRef(fields.Get("MaskBottom"), panel.MaskBottom, "RectTransform");
            context.ComponentRef(fields.Get("MaskLeft"), panel.MaskLeft, "RectTransform");
            context.ComponentRef(fields.Get("MaskRight"), panel.MaskRight, "RectTransform");
            context.ComponentRef(fields.Get("Dialog"), panel.Dialog, "RectTransform");
        });
}

} // namespace App
