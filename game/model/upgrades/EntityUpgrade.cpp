/*
 * Keeps an upgrade's level and derives from it the price, the flags, the property values and the
 * unmet requirements. The constructor takes the saved level, builds the properties and flattens
 * the dependency rules into pairs of names, but leaves the derived figures at their defaults until
 * Update is called. A purchase starts in Upgrade, through the command the asset names;
 * IncreaseLevel moves the level, and a further Update brings the rest in line and notifies
 * observers. RestoreLevel likewise moves only the level.
 */
#include "game/model/upgrades/EntityUpgrade.h"

#include "game/model/upgrades/IStageUpgradesBP.h"
#include "game/model/upgrades/UpgradeCurve.h"
#include "game/model/upgrades/UpgradeDependencySO.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/model/upgrades/UpgradeSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/SaveState.h"
#include "game/records/StageSD.h"
#include "game/shared/IFeatureLogger.h"

#include "engine/di/Container.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"

#include <algorithm>

namespace AppData::Upgrades {

namespace {

// Gives the start of the localization keys: a card named X is looked up as Cards.X.Name and
// Cards.X.Description, while other upgrades have their category between the prefix and the name.
std::string TextBase(const UpgradeSO& asset) {
    if (asset.Category == UpgradeCategoryType::Cards) {
        return "Cards." + asset.Name;
    }
    return std::string("Upgrades.") + ToString(asset.Category) + "." + asset.Name;
}

std::vector<std::shared_ptr<const UpgradeDependencySO>> LockRules(const UpgradeSO& asset) {
    std::vector<std::shared_ptr<const UpgradeDependencySO>> rules;
    rules.reserve(asset.Dependencies.size());
    for (const auto& rule : asset.Dependencies) {
        // A rule whose asset is gone locks to null and stays in the list, so readers of
        // Dependencies must check each entry.
        rules.push_back(rule.lock());
    }
    return rules;
}

// The stage record's level wins over a card record of the same name; nothing saved is level 0.
std::int32_t SavedLevel(const std::string& name, const App::Save::StageSD& stage,
                        const App::Save::SaveState& save) {
    for (const auto& upgrade : stage.Upgrades) {
        if (upgrade.Name == name) {
            return upgrade.Level;
        }
    }
    for (const auto& card : save.SaveGameData().Perks.Cards) {
        if (card.Name == name) {
            return card.Level;
        }
    }
    return 0;
}

} // namespace

EntityUpgrade::EntityUpgrade(std::shared_ptr<const UpgradeSO> asset,
                             Quillaret::Common::IFeatureLogger& logger, engine::di::Container& container,
                             Blueprint::Stage1::IUpgradeCommandsBP& commandsBP,
                             EntityProperty::Factory& propertyFactory, App::Save::SaveState& saveState,
                             Blueprint::Stage1::IStageUpgradesBP& stageBP,
                             engine::text::Localization& localization)
    : Name(asset->Name)
    , DisplayName(localization.Get(TextBase(*asset) + ".Name"))
    , DisplayDescription(localization.Get(TextBase(*asset) + ".Description"))
    , Icon(asset->Icon)
    , Levels(asset->Levels)
    , Category(asset->Category)
    , Dependencies(LockRules(*asset))
    , _asset(std::move(asset))
    , _logger(logger)
    , _container(container)
    , _commandsBP(commandsBP)
    , _curve(_asset->Curve)
    , _endValue(_asset->EndValue)
    , _startValue(_asset->StartValue)
    , _currentLevel(SavedLevel(_asset->Name, stageBP.StageSaveData(), saveState)) {
    // An unknown command is not fatal: the upgrade still has its level, price and values, but
    // Upgrade returns false.
    _upgradeAction = Blueprint::Stage1::IUpgradeCommandsBP::FindOperation(_asset->UpgradeCommand);
    if (_upgradeAction == nullptr) {
        _logger.Warning("Upgrade " + Name + " command action not found for " + _asset->UpgradeCommand);
    }

    // A saved level can lie above the asset's Levels: 7 saved with 5 levels becomes 5. The inner
    // max keeps the upper bound from falling below 0, which std::clamp does not allow.
    _currentLevel.Set(std::clamp(_currentLevel.Value(), 0, std::max(Levels, 0)));
    // At the last level the next level stays there, so level 5 of 5 has next level 5, not 6.
    _nextLevel = std::clamp(_currentLevel.Value() + 1, 0, std::max(Levels, 0));

    _properties.reserve(_asset->Properties.size());
    for (const auto& propertyAsset : _asset->Properties) {
        // Null assets are left out here, which lets FindProperty and Update use the entries
        // without a check.
        if (propertyAsset == nullptr) {
            _logger.Warning("EntityUpgrade: " + Name + " has missing property");
            continue;
        }
        if (FindProperty(propertyAsset->Name) != nullptr) {
            // Features look properties up by name, so a second one could never be read.
            _logger.Warning("EntityUpgrade: " + Name + " has a second property named " + propertyAsset->Name +
                            "; the first is kept");
            continue;
        }
        _properties.push_back(propertyFactory.Create(propertyAsset));
    }

    for (const auto& rule : Dependencies) {
        if (rule == nullptr || rule->DependencyUpgrade == nullptr) {
            _logger.Warning("EntityUpgrade: " + Name + " has missing dependency");
            continue;
        }
        // A rule with three dependents gives three entries, each pairing the parent and its needed
        // level with one dependent and the level it guards. Broken parts are reported and skipped,
        // so they block nothing.
        for (const auto& dependent : rule->Dependents) {
            if (dependent == nullptr) {
                _logger.Warning("EntityUpgrade: " + rule->DependencyUpgrade->Name +
                                " dependency on upgrade " + Name + " has null dependent");
                continue;
            }
            _dependencyList.emplace_back(rule->DependencyUpgrade->Name, rule->DependencyLevel,
                                         dependent->Name, rule->DependentLevel);
        }
    }
}

EntityUpgrade::~EntityUpgrade() = default;

// The upgrade keeps ownership, and its properties do not change after construction, so the pointer
// stays valid as long as the upgrade does.
EntityProperty* EntityUpgrade::FindProperty(std::string_view propertyName) const {
    for (const auto& property : _properties) {
        if (property->Name == propertyName) {
            return property.get();
        }
    }
    return nullptr;
}

// Returns the observable itself, not a copy of its number, so a feature can look it up once and
// follow later changes.
const engine::rx::IReadOnlyReactiveProperty<float>*
EntityUpgrade::FindPropertyValue(std::string_view propertyName) const {
    const EntityProperty* property = FindProperty(propertyName);
    return property != nullptr ? &property->Value : nullptr;
}

bool EntityUpgrade::Upgrade() {
    if (_upgradeAction == nullptr) {
        return false;
    }
    return (_commandsBP.*_upgradeAction)(*this);
}

// With 5 levels, going up from level 3 moves the next level from 4 to 5 and then the level to 4.
// At level 5 both stay at 5. The price and property values are still the old ones when observers
// of the level run.
void EntityUpgrade::IncreaseLevel() {
    const std::int32_t reached = std::clamp(_nextLevel, 0, Levels);
    // The next level moves first, so observers of the level never see a next level behind it.
    _nextLevel = std::clamp(_nextLevel + 1, 0, Levels);
    _currentLevel.Set(reached);
}

void EntityUpgrade::RestoreLevel(std::int32_t level) {
    const std::int32_t clamped = std::clamp(level, 0, std::max(Levels, 0));
    if (clamped != level) {
        _logger.Warning(
            engine::text::Format("EntityUpgrade: {0} saved level {1} is outside 0 to {2}; using {3}", Name,
                                 level, Levels, clamped));
    }
    // As in IncreaseLevel, the next level is set before observers of the current level are told.
    _nextLevel = std::clamp(clamped + 1, 0, std::max(Levels, 0));
    _currentLevel.Set(clamped);
}

float EntityUpgrade::PriceOf(std::int32_t level) const {
    // The casts avoid integer division, which would give 0 for every level below the last. Level 1
    // of 4 gives 0.25; an upgrade without levels uses 0 instead of dividing by zero.
    const float t = Levels == 0 ? 0.0f : static_cast<float>(level) / static_cast<float>(Levels);
    // Prices follow the two eased shapes; every other curve, Custom included, is priced as a line.
    return EvaluateCurve(_curve, _startValue, _endValue, t);
}

// Refills and returns the shared error list, so a reference kept by a caller changes with the next
// Update.
const std::vector<std::string>& EntityUpgrade::CheckDependencies() {
    _dependencyErrors.clear();
    if (Dependencies.empty()) {
        return _dependencyErrors;
    }
    // The flag records the attempt, not its success, so a missing state is not looked up again.
    // Requirements that apply then count as unmet, because their parents cannot be found.
    if (!_upgradeStateLooked) {
        _upgradeState = _container.TryResolve<App::Upgrades::UpgradeState>();
        _upgradeStateLooked = true;
    }
    const std::int32_t level = _currentLevel.Value();
    for (const auto& pair : _dependencyList) {
        // A rule can name several dependents, so the list may hold entries for other upgrades.
        if (pair.DependantName != Name) {
            continue;
        }
        // A requirement blocks only the one purchase that would reach its level.
        if (level != std::clamp(pair.DependantLevel - 1, 0, std::max(Levels, 0))) {
            continue;
        }
        const EntityUpgrade* parent =
            _upgradeState != nullptr ? _upgradeState->Find(pair.ParentName) : nullptr;
        if (parent == nullptr) {
            // An unknown parent can never be met; say so instead of letting the purchase through.
            _logger.Error("EntityUpgrade: " + Name + " requires upgrade " + pair.ParentName +
                          ", which the stage does not have");
            _dependencyErrors.push_back(
                engine::text::Format("{0} {1} Required", pair.ParentName, pair.ParentLevel));
            continue;
        }
        // A parent exactly at the required level is enough.
        if (parent->CurrentLevel().Value() < pair.ParentLevel) {
            _dependencyErrors.push_back(
                engine::text::Format("{0} {1} Required", parent->DisplayName, pair.ParentLevel));
        }
    }
    return _dependencyErrors;
}

// Recomputes everything from the current and next level. The requirements come before the
// selectable flag, which depends on their text, and the notification comes last, so its observers
// read a complete state.
void EntityUpgrade::Update() {
    const std::int32_t next = _nextLevel;
    const std::int32_t current = _currentLevel.Value();
    const auto& errors = CheckDependencies();
    _dependencyError.clear();
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (i > 0) {
            _dependencyError += ' ';
        }
        _dependencyError += errors[i];
    }
    // At the last level this remains the price of that level, so a cost alone does not mean there
    // is something to buy.
    _upgradeCost = PriceOf(next);
    _isPurchased = current > 0;
    _isUpgradeAvailable = current < Levels;
    // An upgrade with 0 levels counts as being at its maximum, though not as purchased.
    _isPurchasedMaxLevels = current == Levels;
    _levelProgress = Levels == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(Levels);
    // Being available looks at the level only; being selectable also needs the requirements. Level
    // 2 of 5 with an unmet requirement is available but not selectable.
    _isSelectable = current < Levels && _dependencyError.empty();
    for (const auto& property : _properties) {
        // The value must come first, because the display line subtracts it from the value at the
        // next level. With 10 now and 15 next, the line shows a gain of 5.
        property->UpdatePropertyValue(current, Levels);
        property->UpdateDisplayValue(next, Levels, _isUpgradeAvailable);
    }
    _onUpdated.OnNext(this);
}

} // namespace AppData::Upgrades
