/*
 * Models one crusher: it copies its crush and retract times from the configuration whenever they
 * change, and puts objects into its loading area.
 */
#include "game/model/jobs/Crusher.h"

#include "game/model/configs/ServiceAreaConfig.h"
#include "game/model/upgrades/EntityUpgrade.h"

#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"
#include "engine/rx/Operators.h"

#include <utility>

namespace AppData::Entities {

Crusher::Crusher(engine::core::Transform& spawn, Upgrades::EntityUpgrade& upgrade,
                 const Configs::ServiceAreaConfig& config)
    : Name(upgrade.Name)
    , DisplayName(upgrade.DisplayName)
    , SpawnPosition(spawn) {
    // ServiceAreaConfig sets the two times one after the other, so one speed change can arrive
    // here as two calls: from 5 and 10 s, speed 1 may give 2.5 and 10 before 2.5 and 5.
    _timingsChanged =
        engine::rx::CombineLatest(config.CrusherSecondsOf(Name), config.CrusherRetractSecondsOf(Name),
                                  [](float crush, float retract) { return std::pair(crush, retract); })
            .Subscribe([this](const std::pair<float, float>& timings) {
                CrusherSeconds = timings.first;
                CrusherRetractSeconds = timings.second;
            });
}

bool Crusher::PlaceInLoadingArea(engine::core::Transform& obj) {
    // DropOff stays null until the scene component sets it, so callers have to handle a false
    // result.
    if (DropOff == nullptr)
        return false;
    return engine::core::AttachFirstChildAtOrigin(obj, *DropOff);
}

} // namespace AppData::Entities
