/*
 * Shows one property's icon and value, following the value through a subscription that lasts from
 * Spawn to Despawn.
 */
#include "game/screens/upgrades/UpgradePropertyUI.h"

#include "game/model/upgrades/EntityProperty.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace App {

void UpgradePropertyUI::Spawn(AppData::Upgrades::EntityProperty& property) {
    if (Icon != nullptr) {
        Icon->SetSprite(property.Icon);
    }
    // The callback captures this line, so the subscription has to end before the line serves
    // another property.
    _valueSub = property.DisplayValue.Subscribe([this](const std::string& value) {
        if (PropertyText != nullptr) {
            PropertyText->SetText(value);
        }
    });
    Object().SetActive(true);
}

void UpgradePropertyUI::Despawn() {
    if (Icon != nullptr) {
        Icon->SetSprite({});
    }
    if (PropertyText != nullptr) {
        PropertyText->SetText({});
    }
    _valueSub.Dispose();
    Object().SetActive(false);
}

} // namespace App
