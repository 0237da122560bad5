#pragma once

#include "game/model/assets/FeatureAssetFields.h"

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace App::Upgrades {
class UpgradeState;
}

// The registry lookups the feature views share. A view names an upgrade or property that the stage's
// registry must hold; one it does not hold is broken content and stops the stage with a message
// naming the view and the missing name.
namespace AppData::Configs::Lookups {

[[noreturn]] void FailMissingAsset(std::string_view view);

// The feature asset a view is built from; the stage must have one.
template <class T>
const T& RequireAsset(const std::shared_ptr<T>& asset, std::string_view view) {
    if (asset == nullptr) {
        FailMissingAsset(view);
    }
    return *asset;
}

Upgrades::EntityUpgrade& GetUpgrade(const App::Upgrades::UpgradeState& registry, const UpgradeRef& asset,
                                    std::string_view view, std::string_view field);

std::vector<Upgrades::EntityUpgrade*> GetUpgrades(const App::Upgrades::UpgradeState& registry,
                                                  const UpgradeList& assets, std::string_view view,
                                                  std::string_view field);

const engine::rx::IReadOnlyReactiveProperty<std::int32_t>&
GetLevel(const App::Upgrades::UpgradeState& registry, const UpgradeRef& asset, std::string_view view,
         std::string_view field);

const engine::rx::IReadOnlyReactiveProperty<float>&
GetProperty(const App::Upgrades::UpgradeState& registry, const UpgradeRef& asset,
            const UpgradePropertyRef& property, std::string_view view, std::string_view field);

const engine::rx::IReadOnlyReactiveProperty<float>&
GetProperty(const App::Upgrades::UpgradeState& registry, const Upgrades::EntityUpgrade& upgrade,
            const UpgradePropertyRef& property, std::string_view view, std::string_view field);

// The registry's upgrades, in registry order, whose names equal one of the assets' names. Matching the
// whole name keeps "Forklift1" from taking in "Forklift10".
std::vector<Upgrades::EntityUpgrade*> UpgradesNamedIn(const App::Upgrades::UpgradeState& registry,
                                                      const UpgradeList& assets);

// The upgrades of the assets in asset order, each once: a machine listed twice would be hired twice
// and weigh twice in the speed label. A repeat is dropped with a warning.
std::vector<Upgrades::EntityUpgrade*> DistinctUpgrades(const App::Upgrades::UpgradeState& registry,
                                                       const UpgradeList& assets, std::string_view view,
                                                       std::string_view field);

// Joins `values` into the mean speed shown by the statistics screen; false for an empty list.
bool Average(const std::vector<float>& values, float& average);

} // namespace AppData::Configs::Lookups
