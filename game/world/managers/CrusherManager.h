#pragma once

#include "game/world/crusher/CrusherComponent.h"
#include "game/world/managers/SpawnedViews.h"
#include "game/world/managers/StageExit.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <vector>

namespace App {
class GameState;
}

namespace App::Managers {

// One crusher view in the scene for every crusher in service, those of the save and each one added.
class CrusherManager final {
public:
    using Inject = engine::di::Inject<GameState&, CrusherComponent::Pool&, engine::rx::MessageBus&>;
    CrusherManager(GameState& gameState, CrusherComponent::Pool& crusherPool, engine::rx::MessageBus& bus);
    ~CrusherManager();
    CrusherManager(const CrusherManager&) = delete;
    CrusherManager& operator=(const CrusherManager&) = delete;

    // The views spawned, in spawn order.
    const std::vector<CrusherComponent*>& CrusherComponents() const { return _crushers.Views(); }

private:
    SpawnedViews<CrusherComponent::Pool, CrusherComponent> _crushers;
    StageExit _stageExit;
    // Last, so the watches end before what they touch.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Managers
