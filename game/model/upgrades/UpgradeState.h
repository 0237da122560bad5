#pragma once

#include "game/model/upgrades/EntityUpgrade.h"

#include "engine/di/Inject.h"
#include "engine/rx/IObservable.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace AppData {
struct UpgradeSO;
struct UpgradePropertySO;
} // namespace AppData
namespace Blueprint::Stage1 {
class IStageUpgradesBP;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App::Upgrades {

// The stage's registry of its feature upgrades (cards live in the card state). It hands the features
// each upgrade's own level and property value objects, so a purchase shows everywhere at once, and
// turns the levels bought into the stage's progress and stars.
class UpgradeState {
public:
    using Inject =
        engine::di::Inject<Blueprint::Stage1::IStageUpgradesBP&, AppData::Upgrades::EntityUpgrade::Factory&,
                           Quillaret::Common::IFeatureLogger&>;
    // Throws DataFactoryException when two upgrades share a name.
    UpgradeState(Blueprint::Stage1::IStageUpgradesBP& stageBP,
                 AppData::Upgrades::EntityUpgrade::Factory& upgradeFactory,
                 Quillaret::Common::IFeatureLogger& logger);
    ~UpgradeState();
    UpgradeState(const UpgradeState&) = delete;
    UpgradeState& operator=(const UpgradeState&) = delete;

    // Share of all levels bought, 0 to 1; only rises during a stage.
    engine::rx::ReactiveProperty<float> StageProgressRx{0.0f};
    engine::rx::ReactiveProperty<std::int32_t> StageStarsRx{0};

    // In the stage's order: yard, parking, service area, parts department, tool rental, checkout,
    // marketplace, barn find, advertising.
    const std::vector<std::unique_ptr<AppData::Upgrades::EntityUpgrade>>& Upgrades() const {
        return _upgrades;
    }
    // Null when the stage has no upgrade of that name.
    AppData::Upgrades::EntityUpgrade* Find(std::string_view name) const;
    std::int32_t UpgradeLevelsTotal() const { return _upgradeLevelsTotal; }
    // Fires after each completed purchase.
    engine::rx::Subject<AppData::Upgrades::EntityUpgrade*> UpgradePurchased;

    // The upgrade's live level; null for a null asset. Throws std::out_of_range for an upgrade the
    // stage does not have.
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>*
    GetLevel(const AppData::UpgradeSO* upgrade) const;
    // The property's live value under "<upgrade>:<property>". Throws std::out_of_range when absent.
    const engine::rx::IReadOnlyReactiveProperty<float>&
    GetUpgradeProperty(const AppData::UpgradeSO& upgrade, const AppData::UpgradePropertySO& property) const;
    const engine::rx::IReadOnlyReactiveProperty<float>&
    GetUpgradeProperty(const AppData::Upgrades::EntityUpgrade& upgrade, std::string_view propertyName) const;

    // Refreshes the upgrade and the dependants its requirements name, then the stage progress.
    void UpdateUpgrade(AppData::Upgrades::EntityUpgrade& parent);
    void UpdateStageProgress();

private:
    const engine::rx::IReadOnlyReactiveProperty<float>& PropertyByKey(const std::string& key) const;

    Quillaret::Common::IFeatureLogger& _logger;
    std::vector<std::unique_ptr<AppData::Upgrades::EntityUpgrade>> _upgrades;
    std::unordered_map<std::string, AppData::Upgrades::EntityUpgrade*> _byName;
    std::int32_t _upgradeLevelsTotal = 0;
    std::unordered_map<std::string, const engine::rx::IReadOnlyReactiveProperty<std::int32_t>*> _levelsRx;
    std::unordered_map<std::string, const engine::rx::IReadOnlyReactiveProperty<float>*> _propertiesRx;
};

} // namespace App::Upgrades
