/*
 * Caches the agent's own transform and keeps its step length equal to the TimeStep setting through
 * a held subscription.
 */
#include "game/world/agents/BehaviorEntity.h"

#include "game/frame/SettingsState.h"

#include "engine/core/SceneObject.h"

namespace App {

void BehaviorEntity::InitBehaviorEntity(SettingsState& settings) {
    _transform = &GetTransform();
    _timeStepChanged = settings.TimeStep.Subscribe([this](const float& step) { _timeStep = step; });
}

} // namespace App
