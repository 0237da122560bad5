/*
 * Turns a bought upgrade into a flash on the matching management area. The constructor subscribes
 * to purchases; each one is followed from category to screen type, from type to click area, and
 * from area to outline. A gap anywhere in that chain ends it quietly, without a flash.
 */
#include "game/world/feedback/OutlineHelper.h"

#include "game/frame/ManagementClickAreaBehavior.h"
#include "game/frame/UIState.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Outline.h"

namespace App {

OutlineHelper::OutlineHelper(UIState& uiState, Upgrades::UpgradeState& upgradeState)
    : _uiState(uiState) {
    // The handler captures this object's address, so the helper must stay in place while
    // subscribed.
    _upgradePurchased = upgradeState.UpgradePurchased.Subscribe(
        [this](AppData::Upgrades::EntityUpgrade* upgrade) { OnUpgradePurchased(upgrade); });
}

GameUserInterfaceType OutlineHelper::GetManageUIType(AppData::UpgradeCategoryType upgradeType) {
    using Category = AppData::UpgradeCategoryType;
    // A switch over the named values: a number from a file that names no category falls to None.
    switch (upgradeType) {
    case Category::BarnFind:
        return GameUserInterfaceType::BarnFind;
    case Category::Cards:
        return GameUserInterfaceType::Cards;
    case Category::Advertising:
        return GameUserInterfaceType::Advertising;
    case Category::Checkout:
        return GameUserInterfaceType::Checkout;
    case Category::Marketplace:
        return GameUserInterfaceType::Marketplace;
    case Category::Parking:
        return GameUserInterfaceType::Parking;
    case Category::ServiceArea:
        return GameUserInterfaceType::ServiceArea;
    // The names differ here: the PartsShop category belongs to the PartsDepartment screen, so a
    // lookup by equal names would miss it.
    case Category::PartsShop:
        return GameUserInterfaceType::PartsDepartment;
    case Category::ToolRental:
        return GameUserInterfaceType::ToolRental;
    case Category::Yard:
        return GameUserInterfaceType::Yard;
    // There is no default case, so a compiler can warn about a category added but not listed;
    // until it is listed, its upgrades flash nothing.
    case Category::None:
        break;
    }
    return GameUserInterfaceType::None;
}

engine::render::Outline* OutlineHelper::OutlineOf(ManagementClickAreaBehavior& area) {
    if (auto* own = area.GetComponent<engine::render::Outline>()) {
        return own;
    }
    return area.GetComponentInChildren<engine::render::Outline>(true);
}

void OutlineHelper::OnUpgradePurchased(const AppData::Upgrades::EntityUpgrade* upgrade) {
    if (upgrade == nullptr) {
        return;
    }
    const GameUserInterfaceType type = GetManageUIType(upgrade->Category);
    if (type == GameUserInterfaceType::None) {
        return;
    }
    const auto found = _uiState.ManageClickAreas.find(type);
    // An area may be absent from the map or registered as null; both count as nothing to flash.
    if (found == _uiState.ManageClickAreas.end() || found->second == nullptr) {
        return;
    }
    if (engine::render::Outline* outline = OutlineOf(*found->second)) {
        outline->HitFlash();
    }
}

} // namespace App
