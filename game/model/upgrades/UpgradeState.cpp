/*
 * Builds the stage's run-time upgrades from its assets and indexes them, their levels and their
 * property values by name. Lookups hand out pointers and references into those upgrades, so they
 * must not outlive this object. After a purchase, UpdateUpgrade refreshes the upgrade and its
 * direct dependants, then recomputes the stage's progress and stars.
 */
#include "game/model/upgrades/UpgradeState.h"

#include "game/model/upgrades/IStageUpgradesBP.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/shared/Exceptions.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/text/Rounding.h"

#include <stdexcept>

namespace App::Upgrades {

using AppData::Upgrades::EntityUpgrade;

UpgradeState::UpgradeState(Blueprint::Stage1::IStageUpgradesBP& stageBP,
                           EntityUpgrade::Factory& upgradeFactory, Quillaret::Common::IFeatureLogger& logger)
    : _logger(logger) {
    const auto& assets = stageBP.AllEntities();
    _upgrades.reserve(assets.size());
    for (const auto& asset : assets) {
        if (asset == nullptr) {
            throw DataFactoryException("UpgradeState: the stage lists a missing upgrade");
        }
        // Checked before anything is stored, because emplace would silently keep the first upgrade
        // and leave the second unreachable by name.
        if (_byName.contains(asset->Name)) {
            throw DataFactoryException("UpgradeState: two upgrades are named " + asset->Name);
        }
        auto upgrade = upgradeFactory.Create(asset);
        // The maps point into the upgrade object, which stays at its address when its owning
        // pointer moves into _upgrades below. They must be filled before that move, which empties
        // the local pointer.
        _byName.emplace(upgrade->Name, upgrade.get());
        _levelsRx.emplace(upgrade->Name, &upgrade->CurrentLevel());
        for (const auto& property : upgrade->Properties()) {
            _propertiesRx.emplace(upgrade->Name + ":" + property->Name, &property->Value);
        }
        _upgradeLevelsTotal += upgrade->Levels;
        _upgrades.push_back(std::move(upgrade));
    }
    // Levels the upgrades already hold count at once, without waiting for a purchase.
    UpdateStageProgress();
}

UpgradeState::~UpgradeState() = default;

EntityUpgrade* UpgradeState::Find(std::string_view name) const {
    const auto found = _byName.find(std::string(name));
    return found != _byName.end() ? found->second : nullptr;
}

// A null upgrade gives null, but an upgrade the stage does not list throws.
const engine::rx::IReadOnlyReactiveProperty<std::int32_t>*
UpgradeState::GetLevel(const AppData::UpgradeSO* upgrade) const {
    if (upgrade == nullptr) {
        return nullptr;
    }
    const auto found = _levelsRx.find(upgrade->Name);
    if (found == _levelsRx.end()) {
        throw std::out_of_range("UpgradeState: no upgrade named " + upgrade->Name);
    }
    return found->second;
}

const engine::rx::IReadOnlyReactiveProperty<float>&
UpgradeState::GetUpgradeProperty(const AppData::UpgradeSO& upgrade,
                                 const AppData::UpgradePropertySO& property) const {
    return PropertyByKey(upgrade.Name + ":" + property.Name);
}

const engine::rx::IReadOnlyReactiveProperty<float>&
UpgradeState::GetUpgradeProperty(const EntityUpgrade& upgrade, std::string_view propertyName) const {
    return PropertyByKey(upgrade.Name + ":" + std::string(propertyName));
}

// Keys have the form built in the constructor, upgrade name, colon, property name; a change there
// must be made in both GetUpgradeProperty overloads too.
const engine::rx::IReadOnlyReactiveProperty<float>&
UpgradeState::PropertyByKey(const std::string& key) const {
    const auto found = _propertiesRx.find(key);
    if (found == _propertiesRx.end()) {
        throw std::out_of_range("UpgradeState: no upgrade property " + key);
    }
    return *found->second;
}

// The parent goes first because the dependants' requirements are measured against its level.
// Dependants of dependants are not visited, and a name the stage lacks is logged without stopping
// the rest.
void UpgradeState::UpdateUpgrade(EntityUpgrade& parent) {
    parent.Update();
    for (const auto& pair : parent.DependencyList()) {
        EntityUpgrade* dependant = Find(pair.DependantName);
        if (dependant == nullptr) {
            _logger.Error("UpgradeState: " + parent.Name + " names dependant " + pair.DependantName +
                          ", which the stage does not have");
            continue;
        }
        dependant->Update();
    }
    UpdateStageProgress();
}

void UpgradeState::UpdateStageProgress() {
    std::int64_t levels = 0;
    for (const auto& upgrade : _upgrades) {
        levels += upgrade->CurrentLevel().Value();
    }
    if (levels == 0 || _upgradeLevelsTotal <= 0) {
        return;
    }
    const float progress = static_cast<float>(levels) / static_cast<float>(_upgradeLevelsTotal);
    // Progress set here only rises; an equal or lower ratio leaves both values as they are.
    if (!(progress > StageProgressRx.Value())) {
        return;
    }
    StageProgressRx.Set(progress);
    // With 7 of 20 levels, progress is 0.35 and 1.75 rounds to 2 stars; with 10 of 20, 2.5 is a
    // tie and rounds to the even 2.
    StageStarsRx.Set(engine::text::RoundToEven(StageProgressRx.Value() * 5.0f));
}

} // namespace App::Upgrades
