/*
 * Gives each upgrade category its fixed text, returned as a string literal that lives as long as
 * the program and must not be freed.
 */
#include "game/model/upgrades/UpgradeCurveType.h"

namespace AppData {

const char* ToString(UpgradeCategoryType category) {
    // There is no default label, so a compiler that checks enumeration switches can report a
    // category added without a name.
    switch (category) {
    case UpgradeCategoryType::None:
        return "None";
    case UpgradeCategoryType::BarnFind:
        return "BarnFind";
    case UpgradeCategoryType::Cards:
        return "Cards";
    case UpgradeCategoryType::Advertising:
        return "Advertising";
    case UpgradeCategoryType::Checkout:
        return "Checkout";
    case UpgradeCategoryType::Marketplace:
        return "Marketplace";
    case UpgradeCategoryType::Parking:
        return "Parking";
    case UpgradeCategoryType::ServiceArea:
        return "ServiceArea";
    case UpgradeCategoryType::PartsShop:
        return "PartsShop";
    case UpgradeCategoryType::ToolRental:
        return "ToolRental";
    case UpgradeCategoryType::Yard:
        return "Yard";
    }
    return "Unknown";
}

} // namespace AppData
