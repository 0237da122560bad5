#include "game/rules/servicearea/AddCrusherHandler.h"

#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/rules/servicearea/ServiceAreaState.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Format.h"

#include <algorithm>

namespace App::ServiceArea::Commands {

AddCrusherHandler::Reply AddCrusherHandler::Handle(const AddCrusherCommand&) {
    const auto& inService = _serviceAreaState.Crushers();
    const auto serving = [&inService](const AppData::Upgrades::EntityUpgrade& upgrade) {
        return std::any_of(inService.begin(), inService.end(), [&upgrade](const auto& crusher) {
            return crusher != nullptr && crusher->Name == upgrade.Name;
        });
    };
    // The free crusher also stands at level 0, yet it already works: adding it again would put one
    // machine into service twice.
    const auto& upgrades = _serviceAreaConfig.AllCrusherUpgrades;
    const auto chosen = std::find_if(upgrades.begin(), upgrades.end(), [&serving](const auto* upgrade) {
        return upgrade != nullptr && upgrade->CurrentLevel().Value() == 0 && !serving(*upgrade);
    });
    if (chosen == upgrades.end()) {
        _logger.Warning("tried to add new crusher but no crusher upgrades with level 0 found");
        return nullptr;
    }
    AppData::Upgrades::EntityUpgrade& upgrade = **chosen;
    const auto& available = _serviceAreaState.AvailableCrushers;
    const auto crusher = std::find_if(available.begin(), available.end(), [&upgrade](const auto& candidate) {
        return candidate != nullptr && candidate->Name == upgrade.Name;
    });
    // Without its scene crusher the upgrade keeps level 0, so it is not counted as a machine in service.
    if (crusher == available.end()) {
        _logger.Warning(engine::text::Format(
            "tried to add new crusher but the scene has no crusher named {0}", upgrade.Name));
        return nullptr;
    }
    upgrade.RestoreLevel(1);
    _serviceAreaState.CrushersRx.Add(*crusher);
    return &upgrade;
}

} // namespace App::ServiceArea::Commands
