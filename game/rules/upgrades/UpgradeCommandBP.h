#pragma once

#include "game/model/upgrades/IUpgradeCommandsBP.h"

#include "engine/di/Inject.h"

namespace engine::mediator {
class Mediator;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace Blueprint::Stage1 {

// The stage's purchase operations: each sends the rule command of its feature through the stage's
// mediator. The rules do every check; a purchase is carried out when the rule replies with the
// upgrade (or true).
class UpgradeCommandBP final : public IUpgradeCommandsBP {
public:
    using Inject = engine::di::Inject<engine::mediator::Mediator&, Quillaret::Common::IFeatureLogger&>;
    UpgradeCommandBP(engine::mediator::Mediator& mediator, Quillaret::Common::IFeatureLogger& logger)
        : _mediator(mediator)
        , _logger(logger) {}

    bool GenericUpgradeCommand(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool CardUpgradeCommand(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool UpgradeCashier(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool UpgradeParkingLot(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool UpgradeYardCommand(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool UpgradeToolRental(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool UpgradeToolRentalCashRegisterCommand(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool UpgradeServiceArea(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool UpgradeTowTruck(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool UpgradeForklift(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool PartsDepartmentUpgrade(AppData::Upgrades::EntityUpgrade& upgrade) override;
    bool PartsDepartmentCashierUpgrade(AppData::Upgrades::EntityUpgrade& upgrade) override;

private:
    // A purchase whose rule the stage does not have yet is refused and logged, never half done.
    bool NotAvailable(const AppData::Upgrades::EntityUpgrade& upgrade, const char* operation);

    engine::mediator::Mediator& _mediator;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace Blueprint::Stage1
