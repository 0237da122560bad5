#pragma once

#include "game/model/upgrades/EntityProperty.h"
#include "game/model/upgrades/IUpgradeCommandsBP.h"
#include "game/model/upgrades/UpgradeCurveType.h"
#include "game/model/upgrades/UpgradeDepItem.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace AppData {
struct UpgradeSO;
struct UpgradeDependencySO;
} // namespace AppData
namespace App::Save {
class SaveState;
}
namespace App::Upgrades {
class UpgradeState;
}
namespace Blueprint::Stage1 {
class IStageUpgradesBP;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::text {
class Localization;
}

namespace AppData::Upgrades {

// The unit of progression: a level from 0 to Levels, the price of the next level, named properties
// whose values follow the level, and the requirements on other upgrades' levels.
//
// The level only rises (IncreaseLevel, called by the rules after payment); the owner then calls
// Update(), which recomputes price, flags, requirements and property values and fires OnUpdated.
class EntityUpgrade {
public:
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::di::Container&,
                                      Blueprint::Stage1::IUpgradeCommandsBP&, EntityProperty::Factory&,
                                      App::Save::SaveState&, Blueprint::Stage1::IStageUpgradesBP&,
                                      engine::text::Localization&>;
    using Factory = engine::di::Factory<EntityUpgrade, std::shared_ptr<const UpgradeSO>>;

    EntityUpgrade(std::shared_ptr<const UpgradeSO> asset, Quillaret::Common::IFeatureLogger& logger,
                  engine::di::Container& container, Blueprint::Stage1::IUpgradeCommandsBP& commandsBP,
                  EntityProperty::Factory& propertyFactory, App::Save::SaveState& saveState,
                  Blueprint::Stage1::IStageUpgradesBP& stageBP, engine::text::Localization& localization);
    ~EntityUpgrade();
    EntityUpgrade(const EntityUpgrade&) = delete;
    EntityUpgrade& operator=(const EntityUpgrade&) = delete;

    const std::string Name;
    const std::string DisplayName;
    const std::string DisplayDescription;
    const std::string Icon;
    const std::int32_t Levels;
    const UpgradeCategoryType Category;
    const std::vector<std::shared_ptr<const UpgradeDependencySO>> Dependencies;

    bool IsUpgradeAvailable() const { return _isUpgradeAvailable; }
    float LevelProgress() const { return _levelProgress; }
    std::int32_t NextLevel() const { return _nextLevel; }
    float UpgradeCost() const { return _upgradeCost; }
    bool IsPurchased() const { return _isPurchased; }
    bool IsPurchasedMaxLevels() const { return _isPurchasedMaxLevels; }
    // The unmet requirements joined by one blank; empty when none.
    const std::string& DependencyError() const { return _dependencyError; }
    bool IsSelectable() const { return _isSelectable; }

    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& CurrentLevel() const { return _currentLevel; }
    // Written by the upgrade screens.
    engine::rx::ReactiveProperty<bool> IsSelected{false};
    // Fires at the end of every refresh.
    const engine::rx::IObservable<EntityUpgrade*>& OnUpdated() const { return _onUpdated; }
    const std::vector<std::string>& DependencyErrors() const { return _dependencyErrors; }
    const std::vector<UpgradeDepItem>& DependencyList() const { return _dependencyList; }

    // In the asset's order.
    const std::vector<std::unique_ptr<EntityProperty>>& Properties() const { return _properties; }
    // Null when the upgrade has no property of that name.
    EntityProperty* FindProperty(std::string_view propertyName) const;
    const engine::rx::IReadOnlyReactiveProperty<float>*
    FindPropertyValue(std::string_view propertyName) const;

    const UpgradeSO& Asset() const { return *_asset; }

    // Starts a purchase through the operation the asset names; false when there is none or the rules
    // refused it.
    bool Upgrade();
    // One level up, no further than Levels. Prices and values follow at the next Update().
    void IncreaseLevel();
    void Update();
    // Puts a saved level in place (a card's own record); a level outside 0..Levels is clamped with a
    // warning, since the price, progress and custom curves are only defined there.
    void RestoreLevel(std::int32_t level);

    // The price of reaching `level`.
    float PriceOf(std::int32_t level) const;

private:
    const std::vector<std::string>& CheckDependencies();

    std::shared_ptr<const UpgradeSO> _asset;
    Quillaret::Common::IFeatureLogger& _logger;
    engine::di::Container& _container;
    Blueprint::Stage1::IUpgradeCommandsBP& _commandsBP;
    Blueprint::Stage1::IUpgradeCommandsBP::Operation _upgradeAction = nullptr;
    App::Upgrades::UpgradeState* _upgradeState = nullptr;
    bool _upgradeStateLooked = false;

    UpgradeCurveType _curve;
    float _endValue;
    float _startValue;

    engine::rx::ReactiveProperty<std::int32_t> _currentLevel;
    std::int32_t _nextLevel = 0;
    bool _isUpgradeAvailable = false;
    float _levelProgress = 0.0f;
    float _upgradeCost = 0.0f;
    bool _isPurchased = false;
    bool _isPurchasedMaxLevels = false;
    bool _isSelectable = false;
    std::string _dependencyError;
    std::vector<std::string> _dependencyErrors;
    std::vector<UpgradeDepItem> _dependencyList;
    std::vector<std::unique_ptr<EntityProperty>> _properties;
    engine::rx::Subject<EntityUpgrade*> _onUpdated;
};

} // namespace AppData::Upgrades
