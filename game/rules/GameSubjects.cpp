/*
 * Seeds three streams from the loaded stage. The traffic lists go in by address, so the traffic
 * state must outlive their use.
 */
#include "game/rules/GameSubjects.h"

#include "game/rules/GameState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/traffic/TrafficState.h"

namespace App {

GameSubjects::GameSubjects(GameState& gameState)
    : _barnFindSpot(gameState.JunkyardState.BarnFindSpot)
    , _trafficSpawns(&gameState.TrafficState.SpawnPoints())
    , _trafficVehicles(&gameState.TrafficState.TrafficVehicles()) {}

} // namespace App
