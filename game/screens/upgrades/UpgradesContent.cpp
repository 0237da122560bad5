/*
 * Teaches the content system to build the upgrade panel's components from content nodes.
 * RegisterUpgradesContent ties each type name to a reader, and the reader copies the node's named
 * fields into a new component's public members. References to other components go through Ref,
 * while plain values are read straight from the node. The names and keys are matched as text, so
 * renaming one here also means changing the content that uses it.
 */
#include "game/screens/upgrades/UpgradesContent.h"

#include "game/screens/CountNotifyUI.h"
#include "game/screens/effects/MyOutline.h"
#include "game/screens/upgrades/UpgradeItemDetailUI.h"
#include "game/screens/upgrades/UpgradeItemUI.h"
#include "game/screens/upgrades/UpgradePropertyUI.h"
#include "game/screens/widgets/DoubleProgressBar.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

namespace App {

namespace {

using engine::content::ComponentBuildContext;
using engine::content::ContentNode;

// T is deduced from the slot, which is a reference to the component's own pointer, so the result
// lands in the member itself. The type name is passed separately as text: the compiler cannot
// check that it agrees with T, so keep the two in step.
template <class T>
void Ref(const ContentNode& fields, std::string_view key, ComponentBuildContext& context, T*& slot,
         std::string_view typeName) {
    context.ComponentRef(fields.Get(key), slot, typeName);
}

// Every field here is a component reference, the containers included, which are asked for as
// RectTransform.
void ReadDetailFields(UpgradeItemDetailUI& panel, const ContentNode& fields, ComponentBuildContext& context) {
    Ref(fields, "UpgradeButtonLabel", context, panel.UpgradeButtonLabel, "Text");
    Ref(fields, "UpgradeButtonCost", context, panel.UpgradeButtonCost, "Text");
    Ref(fields, "UpgradeTitle", context, panel.UpgradeTitle, "Text");
    Ref(fields, "UpgradeDescription", context, panel.UpgradeDescription, "Text");
    Ref(fields, "CurrentLevelText", context, panel.CurrentLevelText, "Text");
    Ref(fields, "UpgradeIcon", context, panel.UpgradeIcon, "Image");
    Ref(fields, "UpgradeButton", context, panel.UpgradeButton, "Button");
    Ref(fields, "LevelProgressBar", context, panel.LevelProgressBar, "DoubleProgressBar");
    Ref(fields, "ItemContainer", context, panel.ItemContainer, "RectTransform");
    Ref(fields, "PropertyContainer", context, panel.PropertyContainer, "RectTransform");
}

void ReadItemFields(UpgradeItemUI& tile, const ContentNode& fields, ComponentBuildContext& context) {
    Ref(fields, "SelectItemButton", context, tile.SelectItemButton, "Button");
    Ref(fields, "SelectItemButtonImage", context, tile.SelectItemButtonImage, "Image");
    Ref(fields, "ButtonOutline", context, tile.ButtonOutline, "MyOutline");
    Ref(fields, "SelectedImage", context, tile.SelectedImage, "Image");
    Ref(fields, "LevelCount", context, tile.LevelCount, "CountNotifyUI");
    Ref(fields, "ItemIcon", context, tile.ItemIcon, "Image");
    // This field points at a whole scene object and not at a component, so it takes a callback in
    // place of a slot. The callback holds the tile by reference and must not run after the tile is
    // gone.
    context.ObjectRef(fields.Get("UpgradeAvailableIcon"),
                      [&tile](engine::core::SceneObject& object) { tile.UpgradeAvailableIcon = &object; });
    Ref(fields, "LockedText", context, tile.LockedText, "Text");
}

void ReadPropertyFields(UpgradePropertyUI& line, const ContentNode& fields, ComponentBuildContext& context) {
    Ref(fields, "Icon", context, line.Icon, "Image");
    Ref(fields, "PropertyText", context, line.PropertyText, "Text");
}

// Each value falls back to what the outline already has. A node giving only "EffectDistance" as 3
// changes the distance to 3 and leaves the colour and the alpha flag as they were.
void ReadOutlineFields(MyOutline& outline, const ContentNode& fields, ComponentBuildContext&) {
    const auto& now = outline.effectColor();
    const glm::vec4 color = fields.GetColor("EffectColor", glm::vec4(now.R, now.G, now.B, now.A));
    outline.effectColor({color.r, color.g, color.b, color.a});
    outline.effectDistance(fields.GetFloat("EffectDistance", outline.effectDistance()));
    outline.useGraphicAlpha(fields.GetBool("UseGraphicAlpha", outline.useGraphicAlpha()));
}

} // namespace

// The three UI types are registered through the injectors, as the panel and the tile name the
// services their Init takes in InitInject. The outline goes straight to the component registry.
void RegisterUpgradesContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors) {
    injectors.Register<UpgradeItemDetailUI>(components, "UpgradeItemDetailUI", ReadDetailFields);
    injectors.Register<UpgradeItemUI>(components, "UpgradeItemUI", ReadItemFields);
    injectors.Register<UpgradePropertyUI>(components, "UpgradePropertyUI", ReadPropertyFields);
    components.Register<MyOutline>("MyOutline", ReadOutlineFields);
}

} // namespace App
