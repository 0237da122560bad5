/*
 * Maps the operation name stored in an upgrade asset to a pointer to a member function, by a
 * linear search of a fixed table. The pointers refer to virtual functions, so a call through one
 * runs the override of the object it is applied to.
 */
#include "game/model/upgrades/IUpgradeCommandsBP.h"

#include <array>
#include <utility>

namespace Blueprint::Stage1 {

IUpgradeCommandsBP::Operation IUpgradeCommandsBP::FindOperation(std::string_view name) {
    using Self = IUpgradeCommandsBP;
    // The size is written out: an extra entry fails to compile, while a missing one leaves an
    // empty name paired with a null pointer.
    static constexpr std::array<std::pair<std::string_view, Operation>, 12> Operations{{
        {"GenericUpgradeCommand", &Self::GenericUpgradeCommand},
        {"CardUpgradeCommand", &Self::CardUpgradeCommand},
        {"UpgradeCashier", &Self::UpgradeCashier},
        {"UpgradeParkingLot", &Self::UpgradeParkingLot},
        {"UpgradeYardCommand", &Self::UpgradeYardCommand},
        {"UpgradeToolRental", &Self::UpgradeToolRental},
        {"UpgradeToolRentalCashRegisterCommand", &Self::UpgradeToolRentalCashRegisterCommand},
        {"UpgradeServiceArea", &Self::UpgradeServiceArea},
        {"UpgradeTowTruck", &Self::UpgradeTowTruck},
        {"UpgradeForklift", &Self::UpgradeForklift},
        {"PartsDepartmentUpgrade", &Self::PartsDepartmentUpgrade},
        {"PartsDepartmentCashierUpgrade", &Self::PartsDepartmentCashierUpgrade},
    }};
    for (const auto& [operationName, operation] : Operations) {
        if (operationName == name) {
            return operation;
        }
    }
    return nullptr;
}

} // namespace Blueprint::Stage1
