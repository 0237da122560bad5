#pragma once

// The rules test stage with what the marketplace and barn-find rules add to a stage, bound here only
// where the stage does not bind it yet.

#include "game/frame/TickTimer.h"
#include "game/rules/tutorial/TutorialState.h"
#include "game/world/barnfind/BarnFindBehavior.h"
#include "game/world/managers/BarnFindManager.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/pools/SceneViewMakers.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

namespace App::Tests {

// The configuration views hand out the upgrade registry's own properties; setting one stands for an
// upgrade level that has that value.
inline void SetUpgradeValue(const engine::rx::IReadOnlyReactiveProperty<float>& property, float value) {
    auto* writable = dynamic_cast<const engine::rx::ReactiveProperty<float>*>(&property);
    ASSERT_NE(writable, nullptr);
    const_cast<engine::rx::ReactiveProperty<float>*>(writable)->Set(value);
}

} // namespace App::Tests
