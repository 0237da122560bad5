/*
 * Turns the upgrade and property references in feature assets into the live objects of the stage's
 * registry, matching by name. The strict lookups build on GetUpgrade and throw
 * DataFactoryException when something is missing; UpgradesNamedIn instead leaves out what it
 * cannot match. Returned pointers and references point to objects the registry provides, so
 * callers must not keep them longer than those objects live.
 */
#include "game/model/configs/ConfigLookups.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/shared/Exceptions.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <unordered_set>

namespace AppData::Configs::Lookups {

namespace {

// Prefixes the message with its place, as in "CheckoutConfig.CashierUpgrades: no upgrade is set".
[[noreturn]] void Fail(std::string_view view, std::string_view field, const std::string& what) {
    throw App::DataFactoryException(std::string(view) + "." + std::string(field) + ": " + what);
}

} // namespace

void FailMissingAsset(std::string_view view) {
    throw App::DataFactoryException(std::string(view) + ": the stage has no feature asset for it");
}

Upgrades::EntityUpgrade& GetUpgrade(const App::Upgrades::UpgradeState& registry, const UpgradeRef& asset,
                                    std::string_view view, std::string_view field) {
    if (asset == nullptr) {
        Fail(view, field, "no upgrade is set");
    }
    Upgrades::EntityUpgrade* upgrade = registry.Find(asset->Name);
    if (upgrade == nullptr) {
        Fail(view, field, "the stage has no upgrade named " + asset->Name);
    }
    return *upgrade;
}

// Keeps asset order and repeats, so the result has one non-null entry per asset. The first null or
// unknown asset throws and no partial list is returned.
std::vector<Upgrades::EntityUpgrade*> GetUpgrades(const App::Upgrades::UpgradeState& registry,
                                                  const UpgradeList& assets, std::string_view view,
                                                  std::string_view field) {
    std::vector<Upgrades::EntityUpgrade*> upgrades;
    upgrades.reserve(assets.size());
    for (const auto& asset : assets) {
        upgrades.push_back(&GetUpgrade(registry, asset, view, field));
    }
    return upgrades;
}

const engine::rx::IReadOnlyReactiveProperty<std::int32_t>&
GetLevel(const App::Upgrades::UpgradeState& registry, const UpgradeRef& asset, std::string_view view,
         std::string_view field) {
    return GetUpgrade(registry, asset, view, field).CurrentLevel();
}

// Resolves the upgrade first, so a missing upgrade is reported before a missing property, both
// under the same field name.
const engine::rx::IReadOnlyReactiveProperty<float>&
GetProperty(const App::Upgrades::UpgradeState& registry, const UpgradeRef& asset,
            const UpgradePropertyRef& property, std::string_view view, std::string_view field) {
    return GetProperty(registry, GetUpgrade(registry, asset, view, field), property, view, field);
}

const engine::rx::IReadOnlyReactiveProperty<float>&
GetProperty(const App::Upgrades::UpgradeState& registry, const Upgrades::EntityUpgrade& upgrade,
            const UpgradePropertyRef& property, std::string_view view, std::string_view field) {
    if (property == nullptr) {
        Fail(view, field, "no property is set");
    }
    // Turns the registry's out_of_range into an error that names the view, field, upgrade and
    // property. Other exceptions pass through unchanged.
    try {
        return registry.GetUpgradeProperty(upgrade, property->Name);
    } catch (const std::out_of_range&) {
        Fail(view, field, "upgrade " + upgrade.Name + " has no property named " + property->Name);
    }
}

std::vector<Upgrades::EntityUpgrade*> UpgradesNamedIn(const App::Upgrades::UpgradeState& registry,
                                                      const UpgradeList& assets) {
    // The views point into the assets' own names, which `assets` keeps alive for the whole call.
    std::unordered_set<std::string_view> names;
    for (const auto& asset : assets) {
        // A null entry is skipped here, whereas GetUpgrades throws on one.
        if (asset != nullptr) {
            names.insert(asset->Name);
        }
    }
    std::vector<Upgrades::EntityUpgrade*> upgrades;
    // Walking the registry and not the assets gives registry order and takes an upgrade once even
    // if its name is listed twice.
    for (const auto& upgrade : registry.Upgrades()) {
        if (names.contains(upgrade->Name)) {
            upgrades.push_back(upgrade.get());
        }
    }
    return upgrades;
}

std::vector<Upgrades::EntityUpgrade*> DistinctUpgrades(const App::Upgrades::UpgradeState& registry,
                                                       const UpgradeList& assets, std::string_view view,
                                                       std::string_view field) {
    std::vector<Upgrades::EntityUpgrade*> upgrades;
    upgrades.reserve(assets.size());
    for (const auto& asset : assets) {
        Upgrades::EntityUpgrade& upgrade = GetUpgrade(registry, asset, view, field);
        // Compares the resolved upgrades, not the assets, so two different assets with the same
        // name also count as a repeat. Assets A, B, A give A, B.
        if (std::find(upgrades.begin(), upgrades.end(), &upgrade) != upgrades.end()) {
            engine::io::Log::Warning(std::string(view) + "." + std::string(field) + ": upgrade " +
                                     upgrade.Name + " is listed twice; it is taken once");
            continue;
        }
        upgrades.push_back(&upgrade);
    }
    return upgrades;
}

bool Average(const std::vector<float>& values, float& average) {
    // Leaves `average` untouched and avoids dividing by zero. For 2, 3 and 4 the sum 9 over 3
    // gives 3.
    if (values.empty()) {
        return false;
    }
    float sum = 0.0f;
    for (const float value : values) {
        sum += value;
    }
    average = sum / static_cast<float>(values.size());
    return true;
}

} // namespace AppData::Configs::Lookups
