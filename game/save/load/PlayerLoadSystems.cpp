/*
 * Runs the loaders in sequence; the yard also precedes the marketplace because it queues vehicles
 * without a spot.
 */
#include "game/save/load/PlayerLoadSystems.h"

#include "game/save/load/LoadPartsShopSystem.h"
#include "game/save/load/StageLoaders.h"

namespace App::Save {

void PlayerLoadSystems::Execute() {
    _yard.Execute();
    _cashiers.Execute();
    _marketplace.Execute();
    _partsShop.Execute();
}

} // namespace App::Save
