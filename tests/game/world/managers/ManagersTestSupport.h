#pragma once

// What the manager tests share: a stage, a scene dressing of their own (so the stage's own managers
// never touch it) and helpers to read which variants are shown.

#include "game/model/layout/SceneComponentSettings.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "tests/game/rules/RulesTestStage.h"

#include "engine/core/SceneObject.h"
#include "engine/pools/SceneViewMakers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace App::Tests {

class ManagersTest : public ::testing::Test {
protected:
    // `count` variant objects, all shown, so a test sees the manager hide the others.
    std::vector<engine::core::SceneObject*> Variants(const std::string& name, int count) {
        std::vector<engine::core::SceneObject*> variants;
        for (int i = 0; i < count; ++i) {
            variants.push_back(&stage.Scene().CreateObject(name + std::to_string(i)));
        }
        return variants;
    }

    static std::vector<int> Shown(const std::vector<engine::core::SceneObject*>& variants) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            if (variants[i]->ActiveSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }

    AppData::Upgrades::EntityUpgrade& Upgrade(const std::string& name) {
        auto* upgrade = stage.Get<Upgrades::UpgradeState>().Find(name);
        EXPECT_NE(upgrade, nullptr) << name;
        return *upgrade;
    }

    // A pool of the test's own, so only the views of the managers under test are counted.
    template <class TPool, class TView>
    std::unique_ptr<TPool> OwnPool(const std::string& group) {
        return std::make_unique<TPool>(stage.Container(),
                                       engine::pools::MakeOnNewObject<TView>(stage.Scene(), group));
    }

    RulesTestStage stage;
    SceneComponentSettings scene;
};

} // namespace App::Tests
