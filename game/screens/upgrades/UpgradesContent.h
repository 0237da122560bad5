#pragma once

// The content types of the upgrade panels, with their fields (paths from the template's root; ""
// is the root itself):
//   UpgradeItemDetailUI  "UpgradeButtonLabel", "UpgradeButtonCost", "UpgradeTitle", "UpgradeDescription",
//                        "CurrentLevelText" (texts), "UpgradeIcon" (image), "UpgradeButton" (button),
//                        "LevelProgressBar" (DoubleProgressBar), "ItemContainer", "PropertyContainer"
//                        (rectangles)
//   UpgradeItemUI        "SelectItemButton" (button, on the tile's own object), "SelectItemButtonImage",
//                        "SelectedImage", "ItemIcon" (images), "ButtonOutline" (MyOutline), "LevelCount"
//                        (CountNotifyUI), "UpgradeAvailableIcon" (object), "LockedText" (text)
//   UpgradePropertyUI    "Icon" (image), "PropertyText" (text)
//   MyOutline            "EffectColor", "EffectDistance", "UseGraphicAlpha"

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

void RegisterUpgradesContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors);

} // namespace App
