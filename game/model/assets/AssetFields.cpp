/*
 * Binds the header's reference templates to upgrades and their properties, and checks required
 * lists and enumeration numbers. Errors go through Fail on the node that holds the value.
 */
#include "game/model/assets/AssetFields.h"

#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeSO.h"

namespace AppData::AssetLoading {

UpgradeRef AssetFields::Upgrade(std::string_view key) const {
    return Ref<UpgradeSO>(key);
}

// Gives null for an absent or null field, so the caller has to test the result.
UpgradeRef AssetFields::OptionalUpgrade(std::string_view key) const {
    return OptionalRef<UpgradeSO>(key);
}

UpgradePropertyRef AssetFields::Property(std::string_view key) const {
    return Ref<UpgradePropertySO>(key);
}

UpgradePropertyRef AssetFields::OptionalProperty(std::string_view key) const {
    return OptionalRef<UpgradePropertySO>(key);
}

UpgradeList AssetFields::Upgrades(std::string_view key) const {
    // A list the code walks must be there, even when empty.
    const auto list = _node.Get(key);
    // Refs would turn a null field into an empty list without complaint.
    if (!list.IsArray()) {
        list.Fail("expected a list of upgrades");
    }
    return Refs<UpgradeSO>(key);
}

int AssetFields::EnumNumber(const engine::content::ContentNode& value, int first, int last) {
    const int number = value.AsInt();
    // Both ends pass: for 0 to 4, -1 and 5 fail.
    if (number < first || number > last) {
        value.Fail("value " + std::to_string(number) + " is not one of " + std::to_string(first) + " to " +
                   std::to_string(last));
    }
    return number;
}

} // namespace AppData::AssetLoading
