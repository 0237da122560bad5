#pragma once

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <vector>

namespace AppData::Upgrades {
class EntityUpgrade;
}

namespace App::Upgrades {

// Keeps `progress` at the share of an area's upgrade levels bought: the sum of the upgrades' current
// levels over the sum of their top levels. An area without levels has nothing to buy and stays at 0.
// Null entries are skipped; the subscription ends the watch.
engine::rx::Subscription WatchLevelProgress(const std::vector<AppData::Upgrades::EntityUpgrade*>& upgrades,
                                            engine::rx::ReactiveProperty<float>& progress);

} // namespace App::Upgrades
