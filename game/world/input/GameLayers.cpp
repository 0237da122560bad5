/*
 * Enters the game's five own layer names in the engine's layer table at the fixed indices 8 to 12,
 * leaving out the engine's own "UI".
 */
#include "game/world/input/GameLayers.h"

#include "engine/core/Layers.h"

#include <string>

namespace App {

void GameLayers::Register(engine::core::Layers& layers) {
    layers.Set(GroundPathColliderIndex, std::string(GroundPathCollider));
    layers.Set(BarnFindIndex, std::string(BarnFind));
    layers.Set(JunkVehicleEntityIndex, std::string(JunkVehicleEntity));
    layers.Set(RecyclingTruckEntityIndex, std::string(RecyclingTruckEntity));
    layers.Set(TapAreaIndex, std::string(TapArea));
}

} // namespace App
