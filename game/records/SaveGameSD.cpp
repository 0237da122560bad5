/*
 * Builds a new save tree dated by the given clock and, when given a configuration, adds its stages
 * in configured order.
 */
#include "game/records/SaveGameSD.h"

namespace App::Save {

SaveGameSD::SaveGameSD(const engine::time::IClock& clock)
    : General(clock)
    , Perks(clock) {}

SaveGameSD::SaveGameSD(const SaveGameConfig& config, const engine::time::IClock& clock)
    : General(clock)
    , Perks(clock)
    , StageSettings(config) {
    for (const std::string& name : config.StageNames) {
        Stages.GetOrAdd(name);
    }
}

} // namespace App::Save
