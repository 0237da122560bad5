/*
 * Ties crusher views to the game state's crusher collection through SpawnForEach, and gives them
 * back when the stage is left.
 */
#include "game/world/managers/CrusherManager.h"

#include "game/model/jobs/Crusher.h"
#include "game/rules/GameState.h"
#include "game/rules/servicearea/ServiceAreaState.h"

namespace App::Managers {

CrusherManager::CrusherManager(GameState& gameState, CrusherComponent::Pool& crusherPool,
                               engine::rx::MessageBus& bus)
    : _crushers(crusherPool)
    , _stageExit(bus, [this] {
        // The watches end first, so they spawn no view after ReturnAll.
        _subscriptions.Dispose();
        _crushers.ReturnAll();
    }) {
    _crushers.SpawnForEach(gameState.ServiceAreaState.CrushersRx, _subscriptions);
}

CrusherManager::~CrusherManager() {
    _stageExit.Leave();
}

} // namespace App::Managers
