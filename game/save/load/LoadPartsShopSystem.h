#pragma once

#include "game/model/vehicles/VehiclePart.h"

#include "engine/di/Inject.h"

namespace App {
struct ProjectSettings;
}
namespace Blueprint::Stage1 {
class IStageBP;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace App::PartsShop {
class PartsShopState;
}

namespace App::Save {

// The parts department as it was saved: its desks in service with their levels, the stored parts and
// the picking queue. The queue finds its parts on the yard's vehicles, so the yard is loaded first.
// Restored queue parts are held for the department, so nobody else can take them meanwhile.
class LoadPartsShopSystem {
public:
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, Upgrades::UpgradeState&, ProjectSettings&,
                           Blueprint::Stage1::IStageBP&, Junkyard::JunkyardState&, PartsShop::PartsShopState&,
                           AppData::Entities::VehiclePart::Factory&>;
    LoadPartsShopSystem(Quillaret::Common::IFeatureLogger& logger, Upgrades::UpgradeState& upgrades,
                        ProjectSettings& gameConfig, Blueprint::Stage1::IStageBP& stageBP,
                        Junkyard::JunkyardState& yard, PartsShop::PartsShopState& partsShop,
                        AppData::Entities::VehiclePart::Factory& partFactory)
        : _logger(logger)
        , _upgrades(upgrades)
        , _gameConfig(gameConfig)
        , _stageBP(stageBP)
        , _yard(yard)
        , _partsShop(partsShop)
        , _partFactory(partFactory) {}

    // Runs once, while the stage's GameState is built, after the yard is back.
    void Execute();

private:
    void LoadCashiers();
    void LoadStoredParts();
    void LoadPickingQueue();

    Quillaret::Common::IFeatureLogger& _logger;
    Upgrades::UpgradeState& _upgrades;
    ProjectSettings& _gameConfig;
    Blueprint::Stage1::IStageBP& _stageBP;
    Junkyard::JunkyardState& _yard;
    PartsShop::PartsShopState& _partsShop;
    AppData::Entities::VehiclePart::Factory& _partFactory;
};

} // namespace App::Save
