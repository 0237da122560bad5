#pragma once

#include <string_view>

namespace AppData::Upgrades {
class EntityUpgrade;
}

namespace Blueprint::Stage1 {

// The stage's purchase operations; an upgrade asset names one of them in its UpgradeCommand. Each sends
// one rule command for the upgrade and answers whether the purchase was carried out, so a refused
// purchase is told apart from a done one.
class IUpgradeCommandsBP {
public:
    virtual ~IUpgradeCommandsBP() = default;

    virtual bool GenericUpgradeCommand(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool CardUpgradeCommand(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool UpgradeCashier(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool UpgradeParkingLot(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool UpgradeYardCommand(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool UpgradeToolRental(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool UpgradeToolRentalCashRegisterCommand(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool UpgradeServiceArea(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool UpgradeTowTruck(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool UpgradeForklift(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool PartsDepartmentUpgrade(AppData::Upgrades::EntityUpgrade& upgrade) = 0;
    virtual bool PartsDepartmentCashierUpgrade(AppData::Upgrades::EntityUpgrade& upgrade) = 0;

    using Operation = bool (IUpgradeCommandsBP::*)(AppData::Upgrades::EntityUpgrade&);
    // The operation with exactly this name; null when there is none.
    static Operation FindOperation(std::string_view name);
};

} // namespace Blueprint::Stage1
